// The program's open top-level windows, found by class.
#include "open_windows.h"

#include "about_wnd.h"
#include "menu_window.h"

#include <QPointer>

void deleteOpenWindows()
{
    QList<QPointer<QWidget>> windows;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<AboutWnd *>(widget) || qobject_cast<MenuWindow *>(widget))
            windows.append(widget);
    }
    for (const QPointer<QWidget> &window : windows)
        delete window.data();
}
