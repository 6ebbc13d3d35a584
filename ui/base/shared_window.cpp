// The program's windows: bringing one to the front.
#include "ui/base/shared_window.h"

void bringToFront(QWidget *window)
{
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}
