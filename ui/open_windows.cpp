// The program's open top-level windows, found by class.
#include "ui/open_windows.h"

#include "ui/about_wnd.h"
#include "ui/analysis_wnd.h"
#include "ui/menu_window.h"

#include <QPointer>

void deleteOpenWindows()
{
    QList<QPointer<QWidget>> windows;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<AboutWnd *>(widget) || qobject_cast<AnalysisWnd *>(widget) ||
            qobject_cast<MenuWindow *>(widget))
            windows.append(widget);
    }
    for (const QPointer<QWidget> &window : windows)
        delete window.data();
}
