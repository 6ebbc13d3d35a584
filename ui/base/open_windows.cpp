// The program's open top-level windows, found by class.
#include "ui/base/open_windows.h"

#include "ui/base/shared_window.h"

#include <QPointer>

void deleteOpenWindows()
{
    QList<QPointer<QWidget>> windows;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (dynamic_cast<SharedWindowBase *>(widget) != nullptr)
            windows.append(widget);
    }
    for (const QPointer<QWidget> &window : windows)
        delete window.data();
}
