// The program's windows as a test looks for them.
#include "tests/support/windows.h"

#include <QApplication>
#include <QTest>

namespace varimond::testing
{

QList<QWidget *> visibleWindows()
{
    QList<QWidget *> visible;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible())
            visible.append(widget);
    }
    return visible;
}

bool showInFront(QWidget *window)
{
    window->show();
    window->raise();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

} // namespace varimond::testing
