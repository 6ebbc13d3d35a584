// The window in front, remembered while no window is active (a menu open, a dialog closing).
#include "ui/base/front_window.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace
{

QPointer<QWidget> &lastFront()
{
    static QPointer<QWidget> window;
    return window;
}

} // namespace

QWidget *frontWindow()
{
    if (QWidget *active = QApplication::activeWindow())
        return active;
    QPointer<QWidget> &last = lastFront();
    if (last && last->isVisible())
        return last;
    return nullptr;
}

void rememberFrontWindow(QWidget *window)
{
    lastFront() = window;
}
