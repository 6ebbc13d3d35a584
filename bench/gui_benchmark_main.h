// The main of a benchmark that needs widgets: a QApplication (offscreen unless QT_QPA_PLATFORM
// names a platform) around the benchmarks named on the command line.
#pragma once

#include <QApplication>

#include <benchmark/benchmark.h>

#include <functional>

// atExit runs while the application still exists, to delete windows the benchmarks left open.
inline int runGuiBenchmarks(int &argc, char **argv, const std::function<void()> &atExit = {})
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (atExit)
        atExit();
    return 0;
}
