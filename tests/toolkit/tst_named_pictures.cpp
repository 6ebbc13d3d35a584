// The named pictures: read by file name from the resource folders, kept once had, asked for again
// while missing; and the three real pictures as the windows get them.
#include "toolkit/named_picture.h"
#include "toolkit/named_pictures.h"
#include "toolkit/picture_folders.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

namespace
{

using Accessor = QPixmap (*)();

const QString kArtwork = QStringLiteral(VARIMOND_ARTWORK_DIR);

// Copies one of the real pictures into a folder, under the given name.
bool placePicture(const QString &artworkFile, const QString &folder, const QString &name)
{
    const QString target = QDir(folder).filePath(name);
    QFile::remove(target);
    return QFile::copy(QDir(kArtwork).filePath(artworkFile), target);
}

bool placeBytes(const QByteArray &bytes, const QString &folder, const QString &name)
{
    QFile file(QDir(folder).filePath(name));
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

} // namespace

class TestNamedPictures final : public QObject
{
    Q_OBJECT

private slots:
    void keptOnceHad_data();
    void keptOnceHad();
    void missingPictureIsAskedForAgain_data();
    void missingPictureIsAskedForAgain();
    void foldersSearchedInOrder_data();
    void foldersSearchedInOrder();
    void installedDataFolderBesideBin();
    void realPictures_data();
    void realPictures();
    void titleLeavesRoomForTheNotice();
};

void TestNamedPictures::keptOnceHad_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("puzzle128.gif") << QStringLiteral("puzzle128.gif");
    QTest::newRow("puzzle256.gif") << QStringLiteral("puzzle256.gif");
    QTest::newRow("Varititle.png") << QStringLiteral("Varititle.png");
}

void TestNamedPictures::keptOnceHad()
{
    QFETCH(QString, file);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(placePicture(file, folder.path(), file));

    NamedPicture picture(file, {folder.path()});
    const QPixmap first = picture.get();
    QVERIFY(!first.isNull());
    QCOMPARE(picture.lookups(), 1);

    // Gone from the disk, the picture is still there: it is not read again.
    QVERIFY(QFile::remove(QDir(folder.path()).filePath(file)));
    const QPixmap second = picture.get();
    QCOMPARE(picture.lookups(), 1);
    QCOMPARE(second.cacheKey(), first.cacheKey());
}

void TestNamedPictures::missingPictureIsAskedForAgain_data()
{
    QTest::addColumn<bool>("fileThere");
    QTest::addColumn<QByteArray>("contents");
    QTest::newRow("no file") << false << QByteArray();
    QTest::newRow("not a picture") << true << QByteArrayLiteral("GIF89a, or so it claims\n");
    QTest::newRow("empty file") << true << QByteArray();
}

void TestNamedPictures::missingPictureIsAskedForAgain()
{
    QFETCH(bool, fileThere);
    QFETCH(QByteArray, contents);
    const QString name = QStringLiteral("puzzle128.gif");
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    if (fileThere)
        QVERIFY(placeBytes(contents, folder.path(), name));

    NamedPicture picture(name, {folder.path()});
    QVERIFY(picture.get().isNull());
    QCOMPARE(picture.lookups(), 1);
    QVERIFY(picture.get().isNull());
    QCOMPARE(picture.lookups(), 2);

    // Once the file is there, the next call has it, and the one after keeps it.
    QVERIFY(placePicture(name, folder.path(), name));
    QCOMPARE(picture.get().size(), QSize(128, 128));
    QCOMPARE(picture.lookups(), 3);
    QCOMPARE(picture.get().size(), QSize(128, 128));
    QCOMPARE(picture.lookups(), 3);
}

void TestNamedPictures::foldersSearchedInOrder_data()
{
    // What lies in the first and in the second folder under the asked name: a real picture's
    // file name, "junk" for bytes that are no picture, or nothing.
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QSize>("expected");
    QTest::newRow("first folder wins")
        << QStringLiteral("puzzle128.gif") << QStringLiteral("puzzle256.gif") << QSize(128, 128);
    QTest::newRow("second folder when the first has none")
        << QString() << QStringLiteral("puzzle256.gif") << QSize(256, 256);
    QTest::newRow("second folder when the first copy is unreadable")
        << QStringLiteral("junk") << QStringLiteral("Varititle.png") << QSize(515, 75);
    QTest::newRow("neither") << QString() << QStringLiteral("junk") << QSize();
}

void TestNamedPictures::foldersSearchedInOrder()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QSize, expected);
    const QString name = QStringLiteral("picture.gif");
    QTemporaryDir one;
    QTemporaryDir two;
    QVERIFY(one.isValid() && two.isValid());
    const auto fill = [&name](const QString &what, const QString &folder) {
        if (what.isEmpty())
            return true;
        if (what == QLatin1String("junk"))
            return placeBytes(QByteArrayLiteral("not a picture"), folder, name);
        return placePicture(what, folder, name);
    };
    QVERIFY(fill(first, one.path()));
    QVERIFY(fill(second, two.path()));

    NamedPicture picture(name, {one.path(), two.path()});
    const QPixmap got = picture.get();
    QCOMPARE(got.isNull(), !expected.isValid());
    if (expected.isValid())
        QCOMPARE(got.size(), expected);
}

void TestNamedPictures::installedDataFolderBesideBin()
{
    // An installation keeps the executable in <prefix>/bin and the pictures in
    // <prefix>/share/varimond; the build tree keeps them beside the executable.
    QCOMPARE(pictureFolders(QStringLiteral("/opt/varimond/bin")),
             QStringList({QStringLiteral("/opt/varimond/bin"),
                          QStringLiteral("/opt/varimond/share/varimond")}));
}

void TestNamedPictures::realPictures_data()
{
    QTest::addColumn<Accessor>("accessor");
    QTest::addColumn<QSize>("size");
    QTest::newRow("puzzle128") << &puzzle128 << QSize(128, 128);
    QTest::newRow("puzzle256") << &puzzle256 << QSize(256, 256);
    QTest::newRow("Varititle1") << &Varititle1 << QSize(515, 75);
}

void TestNamedPictures::realPictures()
{
    // The accessors find the pictures that the build copied beside this test's executable.
    QFETCH(Accessor, accessor);
    QFETCH(QSize, size);
    const int before = namedPictureLookups();
    const QPixmap first = accessor();
    QCOMPARE(first.size(), size);
    QCOMPARE(namedPictureLookups(), before + 1);
    QCOMPARE(accessor().cacheKey(), first.cacheKey());
    QCOMPARE(namedPictureLookups(), before + 1);
}

void TestNamedPictures::titleLeavesRoomForTheNotice()
{
    // The windows lay the one-line notice over the title picture's lower 20 rows: they hold no
    // ink, while the rows above carry the name.
    const QImage title = Varititle1().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(title.size(), QSize(515, 75));
    int inkAbove = 0;
    for (int y = 0; y < title.height(); ++y) {
        for (int x = 0; x < title.width(); ++x) {
            const QRgb pixel = title.pixel(x, y);
            if (y >= 55)
                QVERIFY2(pixel == qRgb(255, 255, 255),
                         qPrintable(QStringLiteral("ink at %1, %2").arg(x).arg(y)));
            else if (qGray(pixel) < 128)
                ++inkAbove;
        }
    }
    QVERIFY2(inkAbove > 515 * 55 / 10, "the name fills a fair share of the upper rows");
}

QTEST_MAIN(TestNamedPictures)
#include "tst_named_pictures.moc"
