// Event filters that hand a control's key presses and mouse presses to its window's handlers.
#include "ui/event_filters.h"

#include "ui/key_text.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

KeyDownFilter::KeyDownFilter(QWidget *control, Handler handler)
    : QObject(control), handler_(std::move(handler))
{
}

void KeyDownFilter::install(QWidget *control, Handler handler)
{
    control->installEventFilter(new KeyDownFilter(control, std::move(handler)));
}

bool KeyDownFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto &key = static_cast<const QKeyEvent &>(*event);
    if (!KeyText::isTyping(key))
        return false;
    return handler_(QString(KeyText::keyChar(key)));
}

MouseDownFilter::MouseDownFilter(QWidget *control, Handler handler)
    : QObject(control), handler_(std::move(handler))
{
}

void MouseDownFilter::install(QWidget *control, Handler handler)
{
    control->installEventFilter(new MouseDownFilter(control, std::move(handler)));
}

bool MouseDownFilter::eventFilter(QObject *watched, QEvent *event)
{
    // The second press of a double click arrives as a double-click event; it is a press too.
    const bool press =
        event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    if (!press)
        return QObject::eventFilter(watched, event);
    const auto &mouse = static_cast<const QMouseEvent &>(*event);
    if (mouse.button() != Qt::LeftButton)
        return false;
    const QPoint at = mouse.position().toPoint();
    handler_(at.x(), at.y()); // eaten whatever it answers, for the reason in the header
    return true;
}
