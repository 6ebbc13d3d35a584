// The control window as the GUI tests drive it: on fake run services, with a silent beep.
#pragma once

#include "tests/support/fake_run.h"
#include "ui/windows/control_wnd.h"

#include <QPushButton>
#include <QTest>

namespace varimond::testing
{

inline ControlWnd *controlWindowOn(FakeRunServices &services)
{
    ControlWnd *window = ControlWnd::instance();
    window->setRunServices(&services);
    window->setBeep([] {});
    return window;
}

// A click with the primary button: the command runs on the press.
inline void clickButton(QPushButton *button)
{
    QTest::mousePress(button, Qt::LeftButton);
    QTest::mouseRelease(button, Qt::LeftButton);
}

// A click on "Clear", which also empties the latest run.
inline void clickClear(ControlWnd *window)
{
    clickButton(window->clearBtn());
}

// A click on "Load Data": one run, through the window's run services.
inline void clickLoadData(ControlWnd *window)
{
    clickButton(window->calcBtn());
}

} // namespace varimond::testing
