// The program's windows: one open instance of each class, reached through the class's accessor,
// and the two ways of showing it.
#pragma once

#include <QPointer>
#include <QWidget>

// Visible, restored if minimised, in front and active.
void bringToFront(QWidget *window);

// What every one of the program's windows is, whatever its class; deleteOpenWindows finds the
// program's windows by it.
class SharedWindowBase
{
public:
    virtual ~SharedWindowBase() = default;
};

// Derive as `class XWnd : public QWidget (or a subclass), public SharedWindow<XWnd>` and make
// SharedWindow<XWnd> a friend, so that the accessor may call the private constructor.
template <class Window> class SharedWindow : public SharedWindowBase
{
public:
    // The open window, or a new one, shown, when there is none. A window that closes deletes
    // itself (or is never closed), so the next request after a close makes a new one.
    static Window *instance()
    {
        static QPointer<Window> open;
        if (open.isNull()) {
            open = new Window;
            open->show();
        }
        return open;
    }

    // Visible, in front and active.
    void Show() { bringToFront(self()); }
    // Invisible but still open.
    void Hide() { self()->hide(); }

private:
    Window *self() { return static_cast<Window *>(this); }
};
