// The program's open top-level windows, found by class.
#pragma once

#include <QApplication>
#include <QList>
#include <QWidget>

template <class Window> QList<Window *> openWindowsOf()
{
    QList<Window *> found;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *window = qobject_cast<Window *>(widget))
            found.append(window);
    }
    return found;
}

// QApplication does not delete top-level widgets; the program's windows must go before it does.
void deleteOpenWindows();
