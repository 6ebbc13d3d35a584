// A window whose empty title stays empty in the window system.
#pragma once

class QWidget;

// Qt gives a window with an empty title the program's name as its native title (X11's
// _NET_WM_NAME and WM_NAME), which task lists show. This empties them again; call it whenever
// the window is shown. Elsewhere than on X11 it does nothing.
void clearNativeTitle(QWidget *window);
