// The program's windows as a test looks for them: the one open window of a class, the visible
// ones, and a window brought to the front.
#pragma once

#include "ui/base/open_windows.h"

#include <QList>
#include <QTimer>
#include <QWidget>

namespace varimond::testing
{

// The open window of the class when there is exactly one, else null.
template <class Window> Window *theOnly()
{
    const QList<Window *> windows = openWindowsOf<Window>();
    return windows.size() == 1 ? windows.first() : nullptr;
}

template <class Window> int visibleCount()
{
    int visible = 0;
    for (Window *window : openWindowsOf<Window>())
        visible += window->isVisible() ? 1 : 0;
    return visible;
}

// Lets a pending single-shot timer fire at the next turn of the event loop, as if its time had
// come; a timer that has fired already stays spent.
void fireSoon(QTimer *timer);

// Ends the running event loop with `status` once what has been posted so far, and what that
// posts in turn, has run: whatever a command set off has happened by then. Nothing is left
// pending once `context` is gone.
void exitWhenSettled(QObject *context, int status);

// Every visible top-level window, of whatever class.
QList<QWidget *> visibleWindows();

// Saves a picture of the widget as <name>.png in the folder that VARIMOND_SHOTS names, when it
// is set, so that a person can look at what a test drove.
void saveShot(QWidget *widget, const QString &name);

// Shows the window and brings it to the front as a click on it would; true once it is active.
bool showInFront(QWidget *window);

} // namespace varimond::testing
