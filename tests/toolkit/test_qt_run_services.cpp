// The run's services over Qt: plain-text message boxes, the open dialog's filter, the file
// source and its failures, and a whole run over them.
#include "engine/line_reader.h"
#include "engine/load_data_run.h"
#include "tests/support/fake_run.h"
#include "tests/support/modal_answer.h"
#include "toolkit/qfile_byte_source.h"
#include "toolkit/qt_run_services.h"

#include <QtTest>

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <unistd.h>

using namespace varimond;
using namespace varimond::testing;

namespace
{

QString fixture(const char *name)
{
    return QStringLiteral(VARIMOND_FIXTURES "/") + QLatin1String(name);
}

} // namespace

class TestQtRunServices final : public QObject
{
    Q_OBJECT

private slots:
    void messageIsModalPlainText();
    void dialogOffersTheFileType();
    void cancelledDialogChoosesNothing();
    void fileIsReadThroughQFile();
    void unreadableFileThrowsItsReason_data();
    void unreadableFileThrowsItsReason();
    void runOverAVanishedFileShowsOneMessage();
    void lineEndAndClock();
};

void TestQtRunServices::messageIsModalPlainText()
{
    QWidget parent;
    QtRunServices services(&parent);
    const QString text =
        QStringLiteral("Out of bounds value of 1.2 for beta in predictor <b>X&amp;</b>");
    bool seen = false;
    Qt::TextFormat format = Qt::AutoText;
    QString shown;
    QWidget *shownOver = nullptr;
    answerNextModal<QMessageBox>([&](QMessageBox *box) {
        seen = true;
        format = box->textFormat();
        shown = box->text();
        shownOver = box->parentWidget();
        box->grab().save(QStringLiteral("/tmp/varimond_message_box.png"));
        QTest::keyClick(box, Qt::Key_Return);
    });
    services.showMessage(text.toStdString());
    QVERIFY(seen);
    QCOMPARE(format, Qt::PlainText);
    QCOMPARE(shown, text);
    QCOMPARE(shownOver, &parent);
}

void TestQtRunServices::dialogOffersTheFileType()
{
    QCOMPARE(QtRunServices::fileFilter(FileTypes1().Text),
             QStringLiteral("text/plain (*.txt *.dat)"));

    QtRunServices services(nullptr);
    QStringList filters;
    QFileDialog::FileMode mode = QFileDialog::AnyFile;
    answerNextModal<QFileDialog>([&](QFileDialog *dialog) {
        filters = dialog->nameFilters();
        mode = dialog->fileMode();
        dialog->grab().save(QStringLiteral("/tmp/varimond_open_dialog.png"));
        typeFileName(dialog, fixture("example.txt"));
    });
    const std::optional<ChosenFile> file = services.chooseFile(FileTypes1().Text);
    QCOMPARE(filters, QStringList{QStringLiteral("text/plain (*.txt *.dat)")});
    QCOMPARE(mode, QFileDialog::ExistingFile);
    QVERIFY(file);
    QCOMPARE(QString::fromStdString(file->name), QStringLiteral("example.txt"));
    QCOMPARE(QFileInfo(QString::fromStdString(file->path)).canonicalFilePath(),
             QFileInfo(fixture("example.txt")).canonicalFilePath());
}

void TestQtRunServices::cancelledDialogChoosesNothing()
{
    QtRunServices services(nullptr);
    answerNextModal<QFileDialog>(
        [](QFileDialog *dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
    QVERIFY(!services.chooseFile(FileTypes1().Text));
}

void TestQtRunServices::fileIsReadThroughQFile()
{
    QtRunServices services(nullptr);
    const auto source = services.openFile({fixture("example.txt").toStdString(), "example.txt"});
    LineReader reader(*source);
    QCOMPARE(QString::fromStdString(reader.nextLine()), QStringLiteral("X1\t.18\t.25"));
    QCOMPARE(QString::fromStdString(reader.nextLine()), QStringLiteral("X2\t.22\t.22"));
}

void TestQtRunServices::unreadableFileThrowsItsReason_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");

    QTest::newRow("missing") << "missing"
                             << "No such file or directory";
    QTest::newRow("folder") << "folder"
                            << "It is a folder, not a file";
    QTest::newRow("no permission") << "locked"
                                   << "Permission denied";
}

void TestQtRunServices::unreadableFileThrowsItsReason()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString path = dir.filePath(QStringLiteral("data.txt"));
    if (kind == QLatin1String("folder")) {
        path = dir.path();
    } else if (kind == QLatin1String("locked")) {
        if (::geteuid() == 0)
            QSKIP("root reads every file");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("X1\t.1\t.2\n");
        file.close();
        QVERIFY(file.setPermissions(QFileDevice::WriteOwner));
    }
    try {
        QFileByteSource source(path);
        QFAIL("the file was opened");
    } catch (const DataFileError &error) {
        QCOMPARE(QString::fromUtf8(error.what()), reason);
    }
}

void TestQtRunServices::runOverAVanishedFileShowsOneMessage()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("gone.txt"));
    EventLog log;
    FakeRunWindow window(log);
    window.pFld = "4";
    window.ryFld = ".35";
    window.results = "earlier";

    // The dialog picks a file that is then removed before the run opens it.
    QFile(path).open(QIODevice::WriteOnly);
    QStringList messages;
    answerNextModal<QFileDialog>([&](QFileDialog *dialog) {
        typeFileName(dialog, path);
        QFile::remove(path);
        answerNextModal<QMessageBox>([&](QMessageBox *box) {
            messages << box->text();
            QTest::keyClick(box, Qt::Key_Return);
        });
    });
    QtRunServices services(nullptr);
    runLoadData(window, services);

    QCOMPARE(messages, QStringList{QStringLiteral(
                           "The file \"gone.txt\" could not be read: No such file or directory.")});
    QCOMPARE(QString::fromStdString(window.results), QStringLiteral("earlier"));
}

void TestQtRunServices::lineEndAndClock()
{
    QtRunServices services(nullptr);
#ifdef Q_OS_WIN
    QCOMPARE(QString::fromStdString(services.platformLineEnd()), QStringLiteral("\r\n"));
#else
    QCOMPARE(QString::fromStdString(services.platformLineEnd()), QStringLiteral("\n"));
#endif
    const DateTimeText now = services.now();
    const QDate today = QDate::currentDate();
    // The date may turn over between the two readings; once is enough.
    if (QDate::currentDate() == today)
        QCOMPARE(QString::fromStdString(now.shortDate),
                 QLocale::system().toString(today, QLocale::ShortFormat));
    QVERIFY(!now.shortTime.empty());
}

QTEST_MAIN(TestQtRunServices)
#include "test_qt_run_services.moc"
