// The run's services over Qt: plain-text message boxes, the open dialog's filter, the file
// source and its failures, and a whole run over them.
#include "engine/run/load_data_run.h"
#include "engine/text/line_reader.h"
#include "tests/support/fake_run.h"
#include "tests/support/modal_answer.h"
#include "tests/support/windows.h"
#include "toolkit/qfile_byte_source.h"
#include "toolkit/qt_run_services.h"

#include <QtTest>

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

using namespace varimond;
using namespace varimond::testing;

namespace
{

// VARIMOND_FIXTURES has to expand to a string literal, because it is joined to "/" while
// compiling; the name is read as Latin-1, which suits plain ASCII file names.
QString fixture(const char *name)
{
    return QStringLiteral(VARIMOND_FIXTURES "/") + QLatin1String(name);
}

// Long enough for any machine to open a file; only a file that blocks ever takes it.
constexpr std::chrono::seconds kOpenBound(10);

// Makes a file of the kind asked for at path: "fifo", "socket" or "regular".
bool makeFile(const QString &kind, const QString &path)
{
    // The system calls below take bytes, so the path is put into the file system's own encoding
    // once, and its length is measured in those bytes.
    const QByteArray name = QFile::encodeName(path);
    if (kind == QLatin1String("fifo"))
        return ::mkfifo(name.constData(), 0600) == 0;
    if (kind == QLatin1String("socket")) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // A name as long as sun_path is refused too: the zeroed address must keep one byte after
        // the copied name as its terminator. Where sun_path has 108 bytes, a name of 107 still
        // fits.
        if (name.size() >= qsizetype(sizeof address.sun_path))
            return false;
        std::memcpy(address.sun_path, name.constData(), std::size_t(name.size()));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        // Binding is what creates the socket's entry in the folder. Nothing listens on it, as the
        // tests need only a path of that kind.
        const bool bound = ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
        ::close(fd); // the socket file stays
        return bound;
    }
    // Any other kind ends up here as a regular file with one line of data.
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("X1\t.1\t.2\n") > 0;
}

// Opens path and reads a byte on a thread of its own: "opened", "not a regular file" or the
// reason of the DataFileError. Empty when that has not come back within kOpenBound; the thread
// is then left behind, blocked.
QString openOnThread(const QString &path)
{
    // The thread may outlive this call when the open blocks, so it shares ownership of the promise
    // and holds its own copy of the path; a reference to a local would dangle.
    auto outcome = std::make_shared<std::promise<QString>>();
    std::future<QString> result = outcome->get_future();
    std::thread([path, outcome] {
        try {
            QFileByteSource source(path);
            // A device may open without delay and wait only when read, so one byte is asked for
            // within the same time limit.
            char byte = 0;
            source.read(&byte, 1);
            outcome->set_value(QStringLiteral("opened"));
        } catch (const NotRegularFileError &) {
            // Handlers are tried in the order written, so a refusal for the file's kind is told
            // apart before the general reason is taken.
            outcome->set_value(QStringLiteral("not a regular file"));
        } catch (const DataFileError &error) {
            // Detaching matters: joining would wait with the blocked thread, and destroying a
            // joinable thread ends the program.
            outcome->set_value(QString::fromUtf8(error.what()));
        }
    }).detach();
    // A future taken from a promise does not wait in its destructor, unlike one from std::async,
    // so this return really comes back while the thread is still blocked.
    if (result.wait_for(kOpenBound) != std::future_status::ready)
        return QString();
    return result.get();
}

// While it lives, a reader that opens the FIFO at path and blocks is let go after kOpenBound:
// the FIFO is opened for writing and closed again, so the reader meets the end of the file.
class FifoRescue final
{
public:
    // The name is encoded on the constructing thread, before the new thread starts. If the owner
    // finishes within the ten seconds, the wait yields true and the FIFO is never touched.
    explicit FifoRescue(const QString &path)
        : thread_([this, name = QFile::encodeName(path)] {
              std::unique_lock<std::mutex> lock(mutex_);
              // The predicate covers a wake-up without cause, and also a destructor that has set
              // finished_ before this wait began.
              if (done_.wait_for(lock, kOpenBound, [this] { return finished_; }))
                  return;
              // With O_NONBLOCK, opening a FIFO that has no reader fails at once instead of
              // waiting, so the rescue thread cannot get stuck itself and the join in the
              // destructor returns.
              const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK);
              if (fd >= 0)
                  ::close(fd);
          })
    {
    }
    // The flag changes under the mutex, so the change cannot slip in between the thread's check
    // and its sleep. The join keeps the members alive until the thread has stopped using them.
    ~FifoRescue()
    {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            finished_ = true;
        }
        done_.notify_all();
        thread_.join();
    }

private:
    std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
    // Declared last on purpose: members are built in order of declaration, and the thread uses the
    // three above as soon as it starts.
    std::thread thread_;
};

} // namespace

// Exercises QtRunServices and QFileByteSource, alone or beneath runLoadData. A modal call does not
// return until its dialog is answered, so answerNextModal comes before the call that opens the
// dialog, and its handler copies what it sees into locals that are compared afterwards. Slots
// ending in _data supply the rows for the slot of the same name.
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
    void fileOfSizeZeroUnderProcIsRead();
    void notRegularFileIsRefusedAtOnce_data();
    void notRegularFileIsRefusedAtOnce();
    void runRefusesNotRegularFileAndGoesOn_data();
    void runRefusesNotRegularFileAndGoesOn();
    void lineEndAndClock();
};

// The text holds a tag and an entity, which Qt::AutoText could take for rich text; shown as plain
// text, a predictor's name appears just as it stands in the file.
void TestQtRunServices::messageIsModalPlainText()
{
    QWidget parent;
    QtRunServices services(&parent);
    const QString text =
        QStringLiteral("Out of bounds value of 1.2 for beta in predictor <b>X&amp;</b>");
    bool seen = false;
    // Starts at a value other than the expected one, so the comparison below cannot pass unless
    // the handler has set it.
    Qt::TextFormat format = Qt::AutoText;
    QString shown;
    QWidget *shownOver = nullptr;
    answerNextModal<QMessageBox>([&](QMessageBox *box) {
        seen = true;
        format = box->textFormat();
        shown = box->text();
        shownOver = box->parentWidget();
        saveShot(box, QStringLiteral("message-box"));
        // Return presses the default button, which ends the box and lets showMessage come back.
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
    // The filter is checked twice: here as the static function builds it, and below as the dialog
    // really carries it.
    QCOMPARE(QtRunServices::fileFilter(FileTypes1().Text),
             QStringLiteral("text/plain (*.txt *.dat)"));

    QtRunServices services(nullptr);
    QStringList filters;
    QFileDialog::FileMode mode = QFileDialog::AnyFile;
    answerNextModal<QFileDialog>([&](QFileDialog *dialog) {
        filters = dialog->nameFilters();
        mode = dialog->fileMode();
        saveShot(dialog, QStringLiteral("open-dialog"));
        typeFileName(dialog, fixture("example.txt"));
    });
    const std::optional<ChosenFile> file = services.chooseFile(FileTypes1().Text);
    QCOMPARE(filters, QStringList{QStringLiteral("text/plain (*.txt *.dat)")});
    QCOMPARE(mode, QFileDialog::ExistingFile);
    QVERIFY(file);
    QCOMPARE(QString::fromStdString(file->name), QStringLiteral("example.txt"));
    // Canonical paths are compared because the dialog may spell the same file differently, through
    // a symbolic link for example.
    QCOMPARE(QFileInfo(QString::fromStdString(file->path)).canonicalFilePath(),
             QFileInfo(fixture("example.txt")).canonicalFilePath());
}

void TestQtRunServices::cancelledDialogChoosesNothing()
{
    QtRunServices services(nullptr);
    answerNextModal<QFileDialog>(
        [](QFileDialog *dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
    // Escape leaves the optional empty, which a caller can tell apart from a file that was chosen
    // and then fails to open.
    QVERIFY(!services.chooseFile(FileTypes1().Text));
}

void TestQtRunServices::fileIsReadThroughQFile()
{
    QtRunServices services(nullptr);
    const auto source = services.openFile({fixture("example.txt").toStdString(), "example.txt"});
    // Two calls on one reader show that lines come without their ends and that the second call
    // goes on where the first stopped.
    LineReader reader(*source);
    QCOMPARE(QString::fromStdString(reader.nextLine()), QStringLiteral("X1\t.18\t.25"));
    QCOMPARE(QString::fromStdString(reader.nextLine()), QStringLiteral("X2\t.22\t.22"));
}

void TestQtRunServices::unreadableFileThrowsItsReason_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");

    // The reasons for a missing and for a locked file are the system's wording on Unix; the folder
    // has a sentence of its own.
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
    // For "missing" this path is used as it is: nothing creates the file in the new folder.
    QString path = dir.filePath(QStringLiteral("data.txt"));
    if (kind == QLatin1String("folder")) {
        path = dir.path();
    } else if (kind == QLatin1String("locked")) {
        // Permission bits do not stop root from reading, so the row would prove nothing there.
        if (::geteuid() == 0)
            QSKIP("root reads every file");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("X1\t.1\t.2\n");
        file.close();
        // Only the owner's write bit is left, so opening for reading is denied even to the user
        // who made the file.
        QVERIFY(file.setPermissions(QFileDevice::WriteOwner));
    }
    try {
        QFileByteSource source(path);
        // QFAIL records the failure and returns; it throws nothing, so the handler below does not
        // see it.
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
    // The message box is answered from within the dialog's handler: the second answer is
    // registered only once the dialog has been met, and so applies to the box that follows it.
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
    // The earlier text is still there unchanged: a run that cannot open its file adds nothing to
    // the results area.
    QCOMPARE(QString::fromStdString(window.results), QStringLiteral("earlier"));
}

// Regular files that say they are empty and yet hold lines.
void TestQtRunServices::fileOfSizeZeroUnderProcIsRead()
{
    const QString path = QStringLiteral("/proc/self/status");
    if (!QFileInfo::exists(path))
        QSKIP("no /proc here");
    // The kernel produces this text while it is read and reports a size of 0, so the size cannot
    // serve as a test for an empty file.
    QCOMPARE(QFileInfo(path).size(), 0);
    QFileByteSource source(path);
    LineReader reader(source);
    QVERIFY(QString::fromStdString(reader.nextLine()).startsWith(QStringLiteral("Name:")));
}

void TestQtRunServices::notRegularFileIsRefusedAtOnce_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("path"); // empty: made in a temporary folder

    QTest::newRow("FIFO with no writer") << "fifo" << QString();
    QTest::newRow("socket") << "socket" << QString();
    QTest::newRow("terminal device, whose read waits") << "device"
                                                       << "/dev/ptmx";
    // Reading this device ends at once, as an empty file would, so only a check of the file's kind
    // can refuse it.
    QTest::newRow("character device that reads empty") << "device"
                                                       << "/dev/null";
}

void TestQtRunServices::notRegularFileIsRefusedAtOnce()
{
    QFETCH(QString, kind);
    QFETCH(QString, path);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    if (path.isEmpty()) {
        path = dir.filePath(QStringLiteral("data.txt"));
        QVERIFY(makeFile(kind, path));
    } else if (!QFileInfo::exists(path)) {
        QSKIP("the device is missing here");
    }
    const QString outcome = openOnThread(path);
    // This comes before the checks, which return on failure: the temporary folder would then be
    // removed, and with it the path by which the blocked thread can be released.
    if (kind == QLatin1String("fifo") && outcome.isEmpty()) {
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd); // lets the blocked thread go
    }
    // An empty outcome stands for the time limit alone; a file that was opened by mistake gives
    // "opened" and fails in the comparison after this one.
    QVERIFY2(!outcome.isEmpty(), "opening the file did not come back");
    QCOMPARE(outcome, QStringLiteral("not a regular file"));
}

void TestQtRunServices::runRefusesNotRegularFileAndGoesOn_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("path"); // empty: data.txt in a temporary folder
    QTest::addColumn<bool>("swapAfterDialog");
    QTest::addColumn<QString>("message");

    QTest::newRow("FIFO with no writer")
        << "fifo" << QString() << false << "The file \"data.txt\" is not a regular file.";
    // The file is regular while the dialog has it and a FIFO by the time the run opens it, so a
    // check made only at the choice would miss it.
    QTest::newRow("file swapped for a FIFO after the dialog")
        << "fifo" << QString() << true << "The file \"data.txt\" is not a regular file.";
    QTest::newRow("socket") << "socket" << QString() << false
                            << "The file \"data.txt\" is not a regular file.";
    QTest::newRow("character device")
        << "device"
        << "/dev/null" << false << "The file \"null\" is not a regular file.";
}

// One message naming the file, the results area as it was, and the next run reports.
void TestQtRunServices::runRefusesNotRegularFileAndGoesOn()
{
    QFETCH(QString, kind);
    QFETCH(QString, path);
    QFETCH(bool, swapAfterDialog);
    QFETCH(QString, message);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    if (path.isEmpty()) {
        path = dir.filePath(QStringLiteral("data.txt"));
        QVERIFY(makeFile(swapAfterDialog ? QStringLiteral("regular") : kind, path));
    }
    EventLog log;
    FakeRunWindow window(log);
    window.pFld = "4";
    window.ryFld = ".35";
    window.results = "earlier\r\n";
    QtRunServices services(nullptr);

    QStringList messages;
    answerNextModal<QFileDialog>([&](QFileDialog *dialog) {
        typeFileName(dialog, path);
        if (swapAfterDialog) {
            // The old file has to go first, since mkfifo fails on a name that exists.
            QFile::remove(path);
            makeFile(kind, path);
        }
        answerNextModal<QMessageBox>([&](QMessageBox *box) {
            messages << box->text();
            QTest::keyClick(box, Qt::Key_Return);
        });
    });
    {
        // The run needs the main thread for its dialogs, so it cannot be moved to a thread that
        // may be left behind. Should it block on the FIFO, the rescue ends the wait after ten
        // seconds and the checks below still run.
        const FifoRescue rescue(path);
        runLoadData(window, services);
    }
    QCOMPARE(messages, QStringList{message});
    QCOMPARE(QString::fromStdString(window.results), QStringLiteral("earlier\r\n"));

    // The same window and services serve the second run, which shows that the refusal left neither
    // of them unusable.
    answerNextModal<QFileDialog>(
        [](QFileDialog *dialog) { typeFileName(dialog, fixture("example.txt")); });
    runLoadData(window, services);
    const QString results = QString::fromStdString(window.results);
    QVERIFY2(results.startsWith(QStringLiteral("earlier\r\nDate: ")), qPrintable(results));
    QVERIFY(results.contains(QStringLiteral("\r\nFile: example.txt\r\n")));
    // The cells are padded to 21, 16, 17 and 20 characters. The last value is .48 * .47 / .35 =
    // .6446, shown as +.645.
    QVERIFY(results.contains(QStringLiteral("\r\nX4                   +.480           +.470"
                                            "            +.645               \r\n")));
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
    // The time moves on between two readings, so it is only required to be there, not compared.
    QVERIFY(!now.shortTime.empty());
}

// Supplies main() with the application object that widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestQtRunServices)
#include "test_qt_run_services.moc"
