// A window's designed attributes applied in one place.
#include "ui/base/window_design.h"

#include "ui/base/front_window.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPalette>
#include <QScreen>
#include <QStyle>
#include <QWidget>

namespace
{

const QSize kLargestSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);

int menuBarHeight(const QWidget *window)
{
    // menuWidget, not menuBar: menuBar() would create an empty bar on a window without one.
    const auto *main = qobject_cast<const QMainWindow *>(window);
    const QWidget *bar = main != nullptr ? main->menuWidget() : nullptr;
    return bar != nullptr ? bar->sizeHint().height() : 0;
}

void centreOnFrontScreen(QWidget *window)
{
    const QWidget *front = frontWindow();
    QScreen *screen = front != nullptr ? front->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    window->setScreen(screen);
    window->setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window->size(),
                                            screen->availableGeometry()));
}

} // namespace

void applyWindowDesign(QWidget *window, const WindowDesign &design)
{
    window->setAttribute(Qt::WA_DeleteOnClose, design.deleteOnClose);
    window->setWindowFlags(design.frame);
    window->setWindowTitle(QString::fromUtf8(design.title));

    const QSize bar(0, menuBarHeight(window));
    window->setMinimumSize(design.minimumSize + bar);
    window->setMaximumSize((design.maximumSize + bar).boundedTo(kLargestSize));
    window->resize(design.size + bar);
    if (design.centred)
        centreOnFrontScreen(window);
}

void paintBlackOnWhite(QWidget *area)
{
    QPalette palette = area->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    area->setPalette(palette);
    area->setAutoFillBackground(true);
}
