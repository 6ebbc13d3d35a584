// The window in front: the active one, or when none is, the one last active or whose menu bar was
// last used. Menu commands go to it, and new windows open on its screen.
#pragma once

class QWidget;

QWidget *frontWindow();
// Called when a window becomes active or its menu bar is used.
void rememberFrontWindow(QWidget *window);
