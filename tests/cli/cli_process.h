// Runs varimond-cli as a child process with a bounded wait, for the command line's tests.
#pragma once

#include <QByteArray>
#include <QList>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <optional>

namespace varimond::testing
{

struct CliCall {
    QStringList arguments;
    QString workingDirectory;        // empty: the fixtures folder
    std::optional<QByteArray> epoch; // SOURCE_DATE_EPOCH, unset when nothing
    QByteArray input;                // written to standard input
    bool closeInput = true;          // false: standard input stays open, as a pipe that never ends
    QString outputFile;              // standard output to this file instead of being read
    QStringList extraEnvironment;    // "NAME=value" pairs
    QString program;                 // empty: the Linux varimond-cli of this build
    QStringList programPrefix;       // arguments before the program's own, as for wine
};

struct CliOutcome {
    bool finished = false; // false: still running after the wait, and killed
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Waits at most waitMs; a program that takes longer fails the calling test instead of hanging it.
CliOutcome runCli(const CliCall &call, int waitMs = 20000);

// The worked example's epoch: 2021-03-14 09:05:00 UTC.
inline const QByteArray kExampleEpoch = "1615712700";

// One run over a data file among the fixtures, or with parameters that the run refuses.
struct FixtureRun {
    QString row; // the test row's name
    QString p;
    QString rSquare;
    QString file; // a file name in the fixtures folder
};

// Every data file among the fixtures, with 4 predictors and .35, and with 99 and .99 (rows past
// the end of every file); then the four refused parameters.
QList<FixtureRun> fixtureRuns();

} // namespace varimond::testing
