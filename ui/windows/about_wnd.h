// The About window: the title picture, the puzzle picture in its frame and the maker's notice.
// It opens first as a splash screen and hands over to the control window.
#pragma once

#include "ui/base/shared_window.h"

#include <QString>
#include <QWidget>

class QFrame;
class QLabel;
class QTimer;

// The accessor instance() and Show and Hide come from SharedWindow. The window is created and
// shown on the first request; dismissal only hides it, so every later request returns the same
// window with its timer.
class AboutWnd final : public QWidget, public SharedWindow<AboutWnd>
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AboutWnd)
    friend class SharedWindow<AboutWnd>;

public:
    QFrame *Rectangle1() const { return rectangle1_; }
    QLabel *ImageWell1() const { return imageWell1_; }
    QLabel *StaticText2() const { return staticText2_; }
    QLabel *Canvas3() const { return canvas3_; }
    QTimer *Timer1() const { return timer1_; }

    // The window events this class handles: MouseDown and KeyDown.
    static bool IsEventImplemented(const QString &eventName);

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    AboutWnd();

    void Layout();
    void CreateControls();

    void StaticText2_Open();
    void Timer1_Action();
    bool Event_MouseDown(int x, int y);
    bool Event_KeyDown(const QString &key);

    // Hides this window and brings the control window to the front.
    static void dismiss();

    QFrame *rectangle1_ = nullptr;
    QLabel *imageWell1_ = nullptr;
    QLabel *staticText2_ = nullptr;
    QLabel *canvas3_ = nullptr;
    QTimer *timer1_ = nullptr;
};
