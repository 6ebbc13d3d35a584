// The control window as the GUI tests drive it: on fake run services, with a silent beep.
#pragma once

#include "tests/support/fake_run.h"
#include "ui/control_wnd.h"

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

// A click on "Clear", which also empties the latest run.
inline void clickClear(ControlWnd *window)
{
    QTest::mousePress(window->clearBtn(), Qt::LeftButton);
    QTest::mouseRelease(window->clearBtn(), Qt::LeftButton);
}

} // namespace varimond::testing
