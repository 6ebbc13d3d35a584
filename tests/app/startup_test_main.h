// The main of a test that starts the application as the program does: the early start-up
// first, 96 dpi so that sizes are the designed ones, and no window left open at the end.
#pragma once

#include "app/startup.h"
#include "tests/support/windows.h"

#include <QtTest>

template <typename Test> int runStartupTest(int &argc, char *argv[])
{
    auto app = varimond::EarlyStartup(argc, argv);
    app->setAttribute(Qt::AA_Use96Dpi, true);
    Test test;
    const int status = QTest::qExec(&test, argc, argv);
    deleteOpenWindows();
    return status;
}
