// Runs varimond-cli as a child process with a bounded wait, for the command line's tests.
#include "cli_process.h"

#include <QDir>
#include <QProcess>

namespace varimond::testing
{

// Launches the program in a controlled environment, feeds it the call's input and collects its
// exit code and output once it ends; a second function builds the rows that tests run over the
// fixtures. Environment, folder and output redirection are set before the start, because QProcess
// applies them at launch. The wait bounds starting, finishing and the end after a kill separately.
CliOutcome runCli(const CliCall &call, int waitMs)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Without this, a value in the tester's own environment would reach calls that leave epoch
    // unset.
    environment.remove(QStringLiteral("SOURCE_DATE_EPOCH"));
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    if (call.epoch)
        environment.insert(QStringLiteral("SOURCE_DATE_EPOCH"), QString::fromUtf8(*call.epoch));
    // Applied last, so a pair can override LC_ALL or the epoch. The split is at the first '=':
    // "A=b=c" sets A to "b=c".
    for (const QString &pair : call.extraEnvironment) {
        const qsizetype equals = pair.indexOf(u'=');
        environment.insert(pair.left(equals), pair.mid(equals + 1));
    }
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(call.workingDirectory.isEmpty() ? QStringLiteral(VARIMOND_FIXTURES)
                                                                : call.workingDirectory);
    if (!call.outputFile.isEmpty())
        process.setStandardOutputFile(call.outputFile);

    const QString program = call.program.isEmpty() ? QStringLiteral(VARIMOND_CLI) : call.program;
    if (call.programPrefix.isEmpty())
        process.start(program, call.arguments);
    else
        process.start(call.programPrefix.front(),
                      call.programPrefix.mid(1) + QStringList{program} + call.arguments);

    CliOutcome outcome;
    if (!process.waitForStarted(waitMs))
        return outcome;
    if (!call.input.isEmpty())
        process.write(call.input);
    // Signals end of input once the pending bytes are written; a program reading to the end would
    // otherwise wait on.
    if (call.closeInput)
        process.closeWriteChannel();
    outcome.finished = process.waitForFinished(waitMs);
    if (!outcome.finished) {
        process.kill();
        // Lets the killed process end before QProcess is destroyed; exitCode stays -1.
        process.waitForFinished(waitMs);
        return outcome;
    }
    // After a crash exitCode() means nothing, so -1 is reported.
    outcome.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    outcome.out = process.readAllStandardOutput();
    outcome.err = process.readAllStandardError();
    return outcome;
}

QList<FixtureRun> fixtureRuns()
{
    QList<FixtureRun> runs;
    const QDir fixtures(QStringLiteral(VARIMOND_FIXTURES));
    for (const QString &file : fixtures.entryList(QDir::Files, QDir::Name)) {
        runs.append({file + QStringLiteral(", 4 and .35"), QStringLiteral("4"),
                     QStringLiteral(".35"), file});
        runs.append({file + QStringLiteral(", 99 and .99"), QStringLiteral("99"),
                     QStringLiteral(".99"), file});
    }
    const QString example = QStringLiteral("example.txt");
    runs.append({QStringLiteral("no count"), QString(), QStringLiteral(".35"), example});
    runs.append({QStringLiteral("count 1"), QStringLiteral("1"), QStringLiteral(".35"), example});
    runs.append({QStringLiteral("no R-square"), QStringLiteral("4"), QString(), example});
    runs.append({QStringLiteral("R-square 1"), QStringLiteral("4"), QStringLiteral("1"), example});
    return runs;
}

} // namespace varimond::testing
