// The Windows program file's resources: Varimond.rc compiled with MinGW's windres and read back
// (icon group 102, version block, manifest). Skipped where windres is not installed.
#include "engine/text/maker_notice.h"
#include "res_file.h"
#include "varimond_version.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtEndian>
#include <QtTest>

namespace
{

// Folder of the resource script and of the desktop icons that the compiled images are compared
// with.
const QString kResources = QStringLiteral(VARIMOND_ARTWORK_DIR);
// The resources made at configure time: varimond_version.h and the manifest.
const QString kGenerated = QStringLiteral(VARIMOND_GENERATED_DIR);
// project(VERSION) as four numbers: the version every resource must carry.
const QString kVersion = QStringLiteral(VARIMOND_FILE_VERSION);
// Decoded from UTF-8 once, so that it compares as text with the strings read from the version
// block.
const QString kMaker = QString::fromUtf8(varimond::kMakerNotice);

// One element of the manifest: where it sits, its namespace, attributes and text.
struct XmlElement final {
    QString path; // e.g. "assembly/trustInfo/security"
    QString namespaceUri;
    QXmlStreamAttributes attributes;
    QString text;
};

// Flattens the document into a list in document order. For <assembly><trustInfo/></assembly> the
// result is "assembly" at 0 and "assembly/trustInfo" at 1, while the stack of open elements goes
// from [0] to [0, 1] and back to empty. The error text is written only on failure, so the caller
// passes an empty string and tests it afterwards.
QList<XmlElement> readXml(const QByteArray &xml, QString *error)
{
    QList<XmlElement> found;
    QStringList path;
    // Indexes into the result, not pointers, because appending to the list can move its elements.
    QList<qsizetype> open;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            path.append(reader.name().toString());
            // Taken before the append below, when the size is just the index the new element will
            // get.
            open.append(found.size());
            found.append({path.join(QLatin1Char('/')), reader.namespaceUri().toString(),
                          reader.attributes(), QString()});
            break;
        case QXmlStreamReader::Characters:
            // Text belongs to the innermost open element and may come in several pieces, which are
            // joined. Each piece is trimmed, so the indentation between child elements adds
            // nothing.
            if (!open.isEmpty())
                found[open.last()].text += reader.text().toString().trimmed();
            break;
        case QXmlStreamReader::EndElement:
            // Path and stack shrink together, so the next text goes to the parent and the next
            // element gets the parent's path.
            path.removeLast();
            open.removeLast();
            break;
        default:
            break;
        }
    }
    // Malformed XML ends the loop like the end of the document does; this tells the two apart.
    if (reader.hasError())
        *error = reader.errorString();
    return found;
}

// Matches the complete path, not its end, so elements of the same name in different places stay
// apart. The result is empty when nothing matches, and callers check its size before using an
// element.
QList<XmlElement> elementsAt(const QList<XmlElement> &all, const QString &path)
{
    QList<XmlElement> matching;
    for (const XmlElement &e : all) {
        if (e.path == path)
            matching.append(e);
    }
    return matching;
}

// A missing attribute and an empty one both give an empty string.
QString attribute(const XmlElement &e, const char *name)
{
    return e.attributes.value(QLatin1String(name)).toString();
}

} // namespace

// initTestCase compiles the script once and keeps the parsed parts in the members; the tests only
// read them. If it skips or fails, QTest runs none of the tests, which is why they use the version
// block without asking whether it is there.
class TestWindowsResources final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void iconGroup();
    void iconImages_data();
    void iconImages();
    void fixedVersion();
    void versionStrings_data();
    void versionStrings();
    void versionStringOrder();
    void translation();
    void manifestIdentity();
    void manifestSupportedSystems();
    void manifestSettings_data();
    void manifestSettings();

private:
    // Points into version_, so the result is valid only as long as that member is not replaced.
    const res::VersionNode *stringTable() const;

    QTemporaryDir work_;
    QList<res::Resource> resources_;
    std::optional<res::VersionNode> version_;
    QList<XmlElement> manifest_;
};

// Prepares the windres call, compiles into the temporary folder and parses the result down to the
// version block and the manifest. Missing tools skip the whole test, while a script that does not
// compile or a malformed part fails it.
void TestWindowsResources::initTestCase()
{
    const QString windres =
        QStandardPaths::findExecutable(QStringLiteral("x86_64-w64-mingw32-windres"));
    if (windres.isEmpty())
        QSKIP("x86_64-w64-mingw32-windres is not installed (Debian: binutils-mingw-w64-x86-64)");
    // windres runs the script through MinGW's gcc by default; the binutils alone come without
    // it, and any C preprocessor does the same job here.
    QStringList arguments;
    if (QStandardPaths::findExecutable(QStringLiteral("x86_64-w64-mingw32-gcc")).isEmpty()) {
        // The cross preprocessor is preferred and the host's own one is the second choice; only
        // without both is the test skipped.
        QString cpp = QStandardPaths::findExecutable(QStringLiteral("x86_64-w64-mingw32-cpp"));
        if (cpp.isEmpty())
            cpp = QStandardPaths::findExecutable(QStringLiteral("cpp"));
        if (cpp.isEmpty())
            QSKIP("windres finds no C preprocessor (Debian: cpp)");
        arguments << QStringLiteral("--preprocessor=") + cpp;
    }
    QVERIFY(work_.isValid());
    const QString output = work_.filePath(QStringLiteral("Varimond.res"));
    // The script's include files are searched in the generated folder first, then beside the
    // script.
    arguments << QStringLiteral("-I") + kGenerated << QStringLiteral("-I") + kResources;
    arguments << QStringLiteral("-O") << QStringLiteral("res") << QStringLiteral("-i")
              << QDir(kResources).filePath(QStringLiteral("Varimond.rc")) << QStringLiteral("-o")
              << output;
    QProcess process;
    process.start(windres, arguments);
    // Also false when windres cannot be started, not only when it takes longer than a minute.
    QVERIFY(process.waitForFinished(60000));
    QVERIFY2(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0,
             process.readAllStandardError().constData());

    QFile file(output);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const auto all = res::readResources(file.readAll());
    QVERIFY2(all.has_value(), "a well-formed .res file");
    // The lookups go to this member and not to the local list, so what they point at does not end
    // with this function.
    resources_ = *all;

    const res::Resource *version = res::find(resources_, res::kVersion, 1);
    QVERIFY2(version, "a version block, id 1");
    version_ = res::readVersionBlock(version->data);
    QVERIFY2(version_.has_value(), "a well-formed version block");

    const res::Resource *manifest = res::find(resources_, res::kManifest, 1);
    QVERIFY2(manifest, "a manifest, id 1");
    QString error;
    // readXml leaves the error empty on success, which the next check relies on.
    manifest_ = readXml(manifest->data, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TestWindowsResources::iconGroup()
{
    const res::Resource *group = res::find(resources_, res::kGroupIcon, 102);
    QVERIFY2(group, "icon group 102");
    const auto entries = res::readIconGroup(group->data);
    QVERIFY(entries.has_value());

    // The seven pictures in their order; a width and height byte of 0 stands for 256.
    const QList<QPair<int, int>> expected = {{48, 8},  {32, 8},  {16, 8}, {0, 32},
                                             {48, 32}, {32, 32}, {16, 32}};
    // Checked before the loop, so that at(i) stays within the entries.
    QCOMPARE(entries->size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        const res::GroupEntry &e = entries->at(i);
        // The pictures are square, so one expected number serves for width and height.
        QCOMPARE(e.width, expected[i].first);
        QCOMPARE(e.height, expected[i].first);
        QCOMPARE(e.bitCount, expected[i].second);
        QCOMPARE(e.planes, 1);
        QCOMPARE(e.colourCount, 0); // 256 colours and more are written as 0
        // A group entry holds no pixels, only the id of a separate icon resource. The length it
        // states must be that of the resource it names.
        const res::Resource *image = res::find(resources_, res::kIcon, e.iconId);
        QVERIFY2(image, "every entry has its image");
        QCOMPARE(quint32(image->data.size()), e.bytes);
    }
}

// The entry numbers follow the order that iconGroup() checks. The sizes are real pixels here, so
// the fourth picture is 256 and not the 0 of its directory byte.
void TestWindowsResources::iconImages_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("bits");
    QTest::newRow("48 px, 256 colours") << 0 << 48 << 8;
    QTest::newRow("32 px, 256 colours") << 1 << 32 << 8;
    QTest::newRow("16 px, 256 colours") << 2 << 16 << 8;
    QTest::newRow("256 px, 32 bits") << 3 << 256 << 32;
    QTest::newRow("48 px, 32 bits") << 4 << 48 << 32;
    QTest::newRow("32 px, 32 bits") << 5 << 32 << 32;
    QTest::newRow("16 px, 32 bits") << 6 << 16 << 32;
}

// Checks the header first, then the layout and total length computed from it, and only then the
// pixels, so that the byte offsets used in the loop are known to lie within the data.
void TestWindowsResources::iconImages()
{
    QFETCH(int, entry);
    QFETCH(int, size);
    QFETCH(int, bits);
    const res::Resource *group = res::find(resources_, res::kGroupIcon, 102);
    QVERIFY(group);
    const auto entries = res::readIconGroup(group->data);
    QVERIFY(entries && entry < entries->size());
    const res::Resource *image = res::find(resources_, res::kIcon, entries->at(entry).iconId);
    QVERIFY(image);
    const QByteArray &data = image->data;

    // An uncompressed bitmap: a BITMAPINFOHEADER, not a PNG stream.
    QVERIFY2(!data.startsWith("\x89PNG"), "stored as a bitmap, not as PNG");
    // The header reads below reach up to byte 20, and the length check must come before them.
    QVERIFY(data.size() >= 40);
    // The fields are little-endian in the file, so they are converted explicitly and the test does
    // not depend on the byte order of the machine it runs on.
    const auto dword = [&data](int at) { return qFromLittleEndian<qint32>(data.constData() + at); };
    const auto word = [&data](int at) { return qFromLittleEndian<quint16>(data.constData() + at); };
    QCOMPARE(dword(0), 40);            // biSize
    QCOMPARE(dword(4), size);          // biWidth
    QCOMPARE(dword(8), 2 * size);      // biHeight: the colours and the mask
    QCOMPARE(word(12), quint16(1));    // biPlanes
    QCOMPARE(word(14), quint16(bits)); // biBitCount
    QCOMPARE(dword(16), 0);            // biCompression: BI_RGB

    // 256 entries of four bytes, 1024 in all, follow the header of an 8-bit image; a 32-bit image
    // has no palette.
    const int paletteSize = bits == 8 ? 256 * 4 : 0;
    // Bitmap rows are padded to a multiple of four bytes. At 48 pixels a row takes 48 bytes with 8
    // bits and 192 with 32 bits, so the rounding adds nothing for these sizes.
    const int colourStride = (size * bits / 8 + 3) / 4 * 4;
    // The mask has one bit a pixel with the same padding: 16 pixels need two bytes and get four,
    // 48 need six and get eight.
    const int maskStride = (size + 31) / 32 * 4;
    const int colours = 40 + paletteSize;
    // For 48 pixels and 8 bits the colours start at 40 + 1024 = 1064 and the mask at 1064 + 48 *
    // 48 = 3368. With 48 mask rows of eight bytes the image ends at 3752.
    const int mask = colours + colourStride * size;
    QCOMPARE(data.size(), mask + maskStride * size);

    // The same drawing as the desktop icon of that size, bottom row first: the 32-bit image
    // exactly, the 256-colour one as near as its palette allows, both with a mask that hides
    // what the desktop icon leaves (mostly) transparent.
    const QImage desktop =
        QImage(
            QDir(kResources)
                .filePath(QStringLiteral("icons/%1x%1/io.github.varimond.Varimond.png").arg(size)))
            .convertToFormat(QImage::Format_ARGB32);
    // A desktop icon that could not be read has size 0 x 0 and fails here, before its pixels are
    // asked for.
    QCOMPARE(desktop.size(), QSize(size, size));
    const auto byteAt = [&data](int at) { return quint8(data.at(at)); };
    int opaque = 0;
    // Sum of the channel differences over the visible pixels of a 256-colour image. It stays 0 for
    // 32-bit images, which are compared exactly. With 1000 visible pixels the limit below is 6000.
    qint64 colourError = 0;
    for (int y = 0; y < size; ++y) {
        // Bitmap rows are stored from the bottom up: at size 16 the top row, y = 0, is stored row
        // 15.
        const int row = size - 1 - y;
        for (int x = 0; x < size; ++x) {
            const QRgb want = desktop.pixel(x, y);
            // Eight pixels share a byte, the leftmost in the highest bit. For x = 10 this is byte
            // 1 of the row, shifted right by 5. A set bit means that the pixel is hidden.
            const bool hidden = (byteAt(mask + row * maskStride + x / 8) >> (7 - x % 8)) & 1;
            // Alpha 127 must be hidden and 128 visible, so the border is exactly the middle of the
            // range.
            QCOMPARE(hidden, qAlpha(want) < 128);
            if (bits == 32) {
                const int at = colours + row * colourStride + 4 * x;
                // The bytes are stored as blue, green, red, alpha, hence the offsets 2, 1, 0, 3.
                // Hidden pixels are compared as well, with their colour and alpha.
                QCOMPARE(qRgba(byteAt(at + 2), byteAt(at + 1), byteAt(at), byteAt(at + 3)), want);
            } else if (!hidden) {
                const int index = byteAt(colours + row * colourStride + x);
                // The largest index, 255, gives 40 + 1020 = 1060, the last palette entry before
                // the colours begin at 1064.
                const int at = 40 + 4 * index;
                // Palette entries are stored in the order blue, green, red. Hidden pixels are left
                // out, as their colour is not seen.
                colourError += qAbs(byteAt(at + 2) - qRed(want)) +
                               qAbs(byteAt(at + 1) - qGreen(want)) + qAbs(byteAt(at) - qBlue(want));
            }
            opaque += hidden ? 0 : 1;
        }
    }
    // Also keeps the colour check below from passing for nothing, since an image with no visible
    // pixel would have no error. At 48 pixels more than 768 must be visible.
    QVERIFY2(opaque > size * size / 3, "the puzzle covers a good part of the icon");
    // Up to 255 colours for a few hundred pixels: on average within two steps a channel.
    QVERIFY2(
        colourError <= qint64(opaque) * 3 * 2,
        qPrintable(QStringLiteral("palette error %1 over %2 pixels").arg(colourError).arg(opaque)));
}

void TestWindowsResources::fixedVersion()
{
    // VS_FIXEDFILEINFO: 13 double words after the key "VS_VERSION_INFO".
    QCOMPARE(version_->key, QStringLiteral("VS_VERSION_INFO"));
    const QByteArray &fixed = version_->bytes;
    // 13 times four bytes. The check also keeps the field reads below within the block.
    QCOMPARE(fixed.size(), 52);
    // The index counts double words, not bytes: field(2) starts at byte 8.
    const auto field = [&fixed](int i) {
        return qFromLittleEndian<quint32>(fixed.constData() + 4 * i);
    };
    QCOMPARE(field(0), 0xFEEF04BDu); // signature
    // The four numbers, two to a double word, most significant first.
    const QStringList numbers = kVersion.split(u'.');
    QCOMPARE(numbers.size(), 4);
    const quint32 high = numbers[0].toUInt() << 16 | numbers[1].toUInt();
    const quint32 low = numbers[2].toUInt() << 16 | numbers[3].toUInt();
    QCOMPARE(field(2), high); // file version
    QCOMPARE(field(3), low);
    QCOMPARE(field(4), high); // product version
    QCOMPARE(field(5), low);
    QCOMPARE(field(7), 0u); // file flags: none
    QCOMPARE(field(8), 4u); // VOS__WINDOWS32
    QCOMPARE(field(9), 1u); // VFT_APP
}

const res::VersionNode *TestWindowsResources::stringTable() const
{
    // Goes down two levels and gives null when either is missing, so callers check the result
    // before use. The key of the table spells the language and code page in hexadecimal, the same
    // pair that translation() checks as bytes.
    const res::VersionNode *info = version_->child(QStringLiteral("StringFileInfo"));
    return info ? info->child(QStringLiteral("040904b0")) : nullptr;
}

// Checks the values of the keys listed here. A string added to the script also needs its place in
// versionStringOrder(), which compares the complete list.
void TestWindowsResources::versionStrings_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::newRow("CompanyName") << QStringLiteral("CompanyName") << kMaker;
    QTest::newRow("LegalCopyright") << QStringLiteral("LegalCopyright") << kMaker;
    QTest::newRow("FileVersion") << QStringLiteral("FileVersion") << kVersion;
    QTest::newRow("FileDescription")
        << QStringLiteral("FileDescription") << QStringLiteral("Varimond");
    QTest::newRow("ProductVersion")
        << QStringLiteral("ProductVersion") << kVersion.section(u'.', 0, 1);
    QTest::newRow("ProductName") << QStringLiteral("ProductName") << QStringLiteral("Varimond");
    QTest::newRow("OriginalFilename")
        << QStringLiteral("OriginalFilename") << QStringLiteral("Varimond.exe");
    QTest::newRow("InternalName") << QStringLiteral("InternalName") << QStringLiteral("Varimond");
    QTest::newRow("LongVersion") << QStringLiteral("LongVersion") << kMaker;
    QTest::newRow("PackageInfo") << QStringLiteral("PackageInfo") << QStringLiteral("Varimond");
    QTest::newRow("Release") << QStringLiteral("Release") << QStringLiteral("Final");
}

void TestWindowsResources::versionStrings()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    const res::VersionNode *table = stringTable();
    QVERIFY2(table, "a string table \"040904b0\"");
    const res::VersionNode *entry = table->child(key);
    QVERIFY(entry);
    // A binary value is marked differently in the block, and its text would not be meaningful to
    // compare.
    QVERIFY(entry->isText);
    // The copyright sign arrives as U+00A9 only if the script's code page is declared right.
    QCOMPARE(entry->text, value);
}

void TestWindowsResources::versionStringOrder()
{
    const res::VersionNode *table = stringTable();
    QVERIFY(table);
    QStringList keys;
    for (const res::VersionNode &entry : table->children)
        keys.append(entry.key);
    const QStringList expected = {
        QStringLiteral("CompanyName"),      QStringLiteral("LegalCopyright"),
        QStringLiteral("FileVersion"),      QStringLiteral("FileDescription"),
        QStringLiteral("ProductVersion"),   QStringLiteral("ProductName"),
        QStringLiteral("OriginalFilename"), QStringLiteral("InternalName"),
        QStringLiteral("LongVersion"),      QStringLiteral("PackageInfo"),
        QStringLiteral("Release")};
    // Comparing whole lists catches an extra, a missing and a moved string alike.
    QCOMPARE(keys, expected);
    // A single string table, so there is no second language whose strings go unchecked.
    QCOMPARE(version_->child(QStringLiteral("StringFileInfo"))->children.size(), 1);
}

void TestWindowsResources::translation()
{
    const res::VersionNode *info = version_->child(QStringLiteral("VarFileInfo"));
    QVERIFY(info);
    const res::VersionNode *translation = info->child(QStringLiteral("Translation"));
    QVERIFY(translation);
    QVERIFY(!translation->isText);
    // US English, then the Unicode code page 1200.
    QCOMPARE(translation->bytes, QByteArray::fromHex("0904b004"));
}

void TestWindowsResources::manifestIdentity()
{
    // Paths start at the root, so this finds only an outermost element of that name.
    const QList<XmlElement> root = elementsAt(manifest_, QStringLiteral("assembly"));
    QCOMPARE(root.size(), 1);
    QCOMPARE(root[0].namespaceUri, QStringLiteral("urn:schemas-microsoft-com:asm.v1"));
    QCOMPARE(attribute(root[0], "manifestVersion"), QStringLiteral("1.0"));

    // The full path picks the program's own identity; the one of the common controls has the same
    // element name but lies under the dependency.
    const QList<XmlElement> identity =
        elementsAt(manifest_, QStringLiteral("assembly/assemblyIdentity"));
    QCOMPARE(identity.size(), 1);
    // The full four numbers, as in the version block, so the two cannot drift apart unnoticed.
    QCOMPARE(attribute(identity[0], "version"), kVersion);
    QCOMPARE(attribute(identity[0], "name"), QStringLiteral("Varimond.exe"));
    QCOMPARE(attribute(identity[0], "type"), QStringLiteral("win32"));
    QCOMPARE(attribute(identity[0], "processorArchitecture"), QStringLiteral("*"));
}

void TestWindowsResources::manifestSupportedSystems()
{
    QStringList ids;
    for (const XmlElement &os :
         elementsAt(manifest_, QStringLiteral("assembly/compatibility/application/supportedOS"))) {
        QCOMPARE(os.namespaceUri, QStringLiteral("urn:schemas-microsoft-com:compatibility.v1"));
        ids.append(attribute(os, "Id"));
    }
    const QStringList expected = {
        QStringLiteral("{35138b9a-5d96-4fbd-8e2d-a2440225f93a}"), // Windows 7
        QStringLiteral("{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}"), // Windows 8
        QStringLiteral("{1f676c76-80e1-4239-95bb-83d0f6d0da78}"), // Windows 8.1
        QStringLiteral("{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"), // Windows 10
    };
    // Without such elements the loop above runs zero times and the empty list fails here. The
    // order counts too.
    QCOMPARE(ids, expected);
}

void TestWindowsResources::manifestSettings_data()
{
    // Where a setting lives, its namespace, and the attribute (or, when empty, the text) with
    // its value.
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("namespaceUri");
    QTest::addColumn<QString>("attributeName");
    QTest::addColumn<QString>("value");
    const QString level =
        QStringLiteral("assembly/trustInfo/security/requestedPrivileges/requestedExecutionLevel");
    // The reader resolves prefixes to the full namespace, so the rows hold whatever prefix the
    // manifest uses.
    const QString v3 = QStringLiteral("urn:schemas-microsoft-com:asm.v3");
    QTest::newRow("execution level")
        << level << v3 << QStringLiteral("level") << QStringLiteral("asInvoker");
    QTest::newRow("no user-interface access")
        << level << v3 << QStringLiteral("uiAccess") << QStringLiteral("false");

    // The version row matters most to the look of the program: Windows loads the themed common
    // controls only when version 6 is asked for.
    const QString controls =
        QStringLiteral("assembly/dependency/dependentAssembly/assemblyIdentity");
    const QString v1 = QStringLiteral("urn:schemas-microsoft-com:asm.v1");
    QTest::newRow("common controls: name") << controls << v1 << QStringLiteral("name")
                                           << QStringLiteral("Microsoft.Windows.Common-Controls");
    QTest::newRow("common controls: version")
        << controls << v1 << QStringLiteral("version") << QStringLiteral("6.0.0.0");
    QTest::newRow("common controls: any processor")
        << controls << v1 << QStringLiteral("processorArchitecture") << QStringLiteral("*");
    QTest::newRow("common controls: any language")
        << controls << v1 << QStringLiteral("language") << QStringLiteral("*");
    QTest::newRow("common controls: type")
        << controls << v1 << QStringLiteral("type") << QStringLiteral("win32");

    const QString settings = QStringLiteral("assembly/application/windowsSettings/");
    // Rows with an empty attribute name compare the element's text. Windows versions that know
    // dpiAwareness use it in place of this older setting, so the manifest carries both.
    QTest::newRow("per-monitor aware, older setting")
        << settings + QStringLiteral("dpiAware")
        << QStringLiteral("http://schemas.microsoft.com/SMI/2005/WindowsSettings") << QString()
        << QStringLiteral("True/pm");
    // Windows takes the first value in the list that it knows, so the newer mode has to come
    // before the older one.
    QTest::newRow("per-monitor aware, second version first")
        << settings + QStringLiteral("dpiAwareness")
        << QStringLiteral("http://schemas.microsoft.com/SMI/2016/WindowsSettings") << QString()
        << QStringLiteral("permonitorv2,permonitor");
}

void TestWindowsResources::manifestSettings()
{
    QFETCH(QString, path);
    QFETCH(QString, namespaceUri);
    QFETCH(QString, attributeName);
    QFETCH(QString, value);
    const QList<XmlElement> found = elementsAt(manifest_, path);
    // Exactly one, so that a setting given twice does not pass on the strength of its first
    // element, and so that found[0] exists.
    QCOMPARE(found.size(), 1);
    QCOMPARE(found[0].namespaceUri, namespaceUri);
    if (attributeName.isEmpty())
        QCOMPARE(found[0].text, value);
    else
        QCOMPARE(found[0].attributes.value(attributeName).toString(), value);
}

// A core application is enough, because QImage needs no display and no window is opened.
QTEST_GUILESS_MAIN(TestWindowsResources)
#include "tst_windows_resources.moc"
