// Event filters that hand a control's key presses and mouse presses to its window's handlers.
#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QWidget;

// Hands each typed key, as its one-character key text, to a KeyDown handler; the handler
// answers true to discard the key. Shortcuts (Ctrl held) and modifier keys going down alone
// pass by untouched, so the edit shortcuts keep working in every field.
class KeyDownFilter final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(KeyDownFilter)

public:
    using Handler = std::function<bool(const QString &key)>;

    // The filter lives as long as the control.
    static void install(QWidget *control, Handler handler);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    KeyDownFilter(QWidget *control, Handler handler);

    Handler handler_;
};

// Runs a MouseDown handler when the primary mouse button goes down on a control, and eats the
// press. Were the press passed on, a modal dialog opened by the handler would leave the button
// drawn down with the release lost, so the next press would only release it.
class MouseDownFilter final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MouseDownFilter)

public:
    using Handler = std::function<bool(int x, int y)>;

    // The filter lives as long as the control.
    static void install(QWidget *control, Handler handler);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    MouseDownFilter(QWidget *control, Handler handler);

    Handler handler_;
};
