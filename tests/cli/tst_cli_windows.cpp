// varimond-cli built for Windows with MinGW-w64 and run under Wine, against the Linux build:
// the same report, messages and exit status, byte for byte, for every data fixture, a file
// whose name is not Latin, UTF-16 and Windows-1252 files, standard input and bad command lines.
#include "cli_process.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtTest>

using namespace varimond::testing;

namespace
{

// Debian's wine64 package puts its loader outside the PATH; the wine package adds the wrapper.
QString wineLoader()
{
    for (const QString &name : {QStringLiteral("wine64"), QStringLiteral("wine")}) {
        const QString found = QStandardPaths::findExecutable(name);
        if (!found.isEmpty())
            return found;
    }
    const QString loader = QStringLiteral("/usr/lib/wine/wine64");
    return QFileInfo(loader).isExecutable() ? loader : QString();
}

QString wineServer(const QString &loader)
{
    const QString beside = QFileInfo(loader).absoluteDir().filePath(QStringLiteral("wineserver"));
    if (QFileInfo(beside).isExecutable())
        return beside;
    return QStandardPaths::findExecutable(QStringLiteral("wineserver"));
}

} // namespace

class TestCliWindows final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void sameAsLinux_data();
    void sameAsLinux();
    void standardInput();

private:
    CliOutcome runWindows(CliCall call);
    void compare(const CliCall &call);

    QString loader_;
    QString server_;
    QStringList wineEnvironment_;
};

void TestCliWindows::initTestCase()
{
    const QString exe = QStringLiteral(VARIMOND_WINDOWS_CLI);
    if (exe.isEmpty())
        QSKIP("SKIP: no Windows build of varimond-cli: MinGW-w64 was missing when this build was "
              "configured (apt-get install g++-mingw-w64-x86-64-posix, then configure again)");
    QVERIFY2(QFileInfo::exists(exe), qPrintable(exe));
    loader_ = wineLoader();
    if (loader_.isEmpty())
        QSKIP("SKIP: Wine is missing (apt-get install wine64)");
    server_ = wineServer(loader_);

    // A prefix of this build's own; made on first use, which takes a few seconds.
    const QString prefix = QStringLiteral(VARIMOND_WINE_PREFIX);
    wineEnvironment_ = {QStringLiteral("WINEPREFIX=") + prefix, QStringLiteral("WINEDEBUG=-all"),
                        QStringLiteral("WINEDLLOVERRIDES=mscoree,mshtml=")};
    if (!server_.isEmpty()) {
        // One server for all the runs below, instead of one started and stopped for each; it
        // puts itself in the background.
        CliCall persist;
        persist.program = server_;
        persist.arguments = {QStringLiteral("-p")};
        persist.extraEnvironment = wineEnvironment_;
        QVERIFY(runCli(persist).finished);
    }
    CliCall warmUp;
    warmUp.program = QStringLiteral("wineboot");
    warmUp.programPrefix = {loader_};
    warmUp.extraEnvironment = wineEnvironment_;
    const CliOutcome booted = runCli(warmUp, 180000);
    QVERIFY2(booted.finished, "Wine did not make its prefix within three minutes");
}

void TestCliWindows::cleanupTestCase()
{
    if (!server_.isEmpty()) {
        CliCall stop;
        stop.program = server_;
        stop.arguments = {QStringLiteral("-k")};
        stop.extraEnvironment = wineEnvironment_;
        runCli(stop);
    }
}

CliOutcome TestCliWindows::runWindows(CliCall call)
{
    call.program = QStringLiteral(VARIMOND_WINDOWS_CLI);
    call.programPrefix = {loader_};
    call.extraEnvironment += wineEnvironment_;
    return runCli(call, 60000);
}

void TestCliWindows::compare(const CliCall &call)
{
    const CliOutcome onLinux = runCli(call);
    const CliOutcome onWindows = runWindows(call);
    QVERIFY(onLinux.finished);
    QVERIFY2(onWindows.finished, "the Windows program did not end under Wine");
    QCOMPARE(onWindows.err, onLinux.err);
    QCOMPARE(onWindows.out, onLinux.out);
    QCOMPARE(onWindows.exitCode, onLinux.exitCode);
}

void TestCliWindows::sameAsLinux_data()
{
    QTest::addColumn<QStringList>("arguments");
    for (const FixtureRun &run : fixtureRuns()) {
        QTest::newRow(qPrintable(run.row)) << QStringList{
            QStringLiteral("-p"), run.p, QStringLiteral("-r"), run.rSquare, run.file};
    }
    const auto args = [](const QStringList &more) {
        return QStringList{QStringLiteral("-p"), QStringLiteral("4"), QStringLiteral("-r"),
                           QStringLiteral(".35")} +
               more;
    };
    QTest::newRow("missing file") << args({QStringLiteral("missing.txt")});
    QTest::newRow("folder") << args({QStringLiteral("..")});
    QTest::newRow("long options") << QStringList{QStringLiteral("--predictors=4"),
                                                 QStringLiteral("--r-square=.35"),
                                                 QStringLiteral("example.txt")};
    QTest::newRow("unknown option") << args({QStringLiteral("--bogus"), QStringLiteral("x")});
    QTest::newRow("repeated option")
        << args({QStringLiteral("-p"), QStringLiteral("5"), QStringLiteral("example.txt")});
    QTest::newRow("missing value") << args({QStringLiteral("example.txt"), QStringLiteral("-r")});
    QTest::newRow("no file") << args({});
    for (const char *format : {"csv", "tsv", "json"}) {
        QTest::newRow(format) << args(
            {QStringLiteral("--format"), QString::fromUtf8(format), QStringLiteral("utf16.txt")});
    }
    QTest::newRow("strict, flagged") << QStringList{
        QStringLiteral("-p"),  QStringLiteral("4"),        QStringLiteral("-r"),
        QStringLiteral(".30"), QStringLiteral("--strict"), QStringLiteral("example.txt")};
    QTest::newRow("strict, out of bounds, json")
        << QStringList{QStringLiteral("-p"),
                       QStringLiteral("3"),
                       QStringLiteral("-r"),
                       QStringLiteral(".5"),
                       QStringLiteral("--strict"),
                       QStringLiteral("--format=json"),
                       QStringLiteral("two_bad_values.txt")};
    QTest::newRow("help") << QStringList{QStringLiteral("--help")};
    QTest::newRow("version") << QStringList{QStringLiteral("--version")};
}

void TestCliWindows::sameAsLinux()
{
    QFETCH(QStringList, arguments);
    CliCall call;
    call.arguments = arguments;
    call.epoch = kExampleEpoch;
    compare(call);
}

void TestCliWindows::standardInput()
{
    QFile file(QStringLiteral(VARIMOND_FIXTURES "/utf16.txt"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    CliCall call;
    call.arguments = {QStringLiteral("-p"), QStringLiteral("4"), QStringLiteral("-r"),
                      QStringLiteral(".35"), QStringLiteral("-")};
    call.epoch = kExampleEpoch;
    call.input = file.readAll();
    compare(call);
}

QTEST_APPLESS_MAIN(TestCliWindows)
#include "tst_cli_windows.moc"
