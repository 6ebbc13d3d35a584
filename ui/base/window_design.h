// A window's designed attributes, held as one table row per window class and applied in one place.
#pragma once

#include <QSize>
#include <Qt>

class QWidget;

// Close and minimise only: a window with nothing to maximise or to fill the screen with.
constexpr Qt::WindowFlags kCloseAndMinimiseFrame =
    Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
    Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
// A dialog-kind window without title text or frame buttons; the fixed-size hint keeps the
// Windows frame thin and unsizable.
constexpr Qt::WindowFlags kBareDialogFrame =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint;
// The platform's own frame with all its buttons.
constexpr Qt::WindowFlags kFullFrame = Qt::Window;

struct WindowDesign {
    const char *title;
    Qt::WindowFlags frame;
    // The sizes are those of the content area: a menu bar comes on top of them. Equal minimum
    // and maximum make a window that cannot be resized.
    QSize size;
    QSize minimumSize;
    QSize maximumSize;
    // Whether closing deletes the window; one that is never closed is only ever hidden.
    bool deleteOnClose;
    // Centred on the screen of the window in front, rather than where the platform puts it.
    bool centred;
};

// Call once the window's menu bar, if it has one, is in place: its height adds to the sizes.
void applyWindowDesign(QWidget *window, const WindowDesign &design);

// Black on white whatever the desktop's colour scheme; the area's controls inherit it.
void paintBlackOnWhite(QWidget *area);
