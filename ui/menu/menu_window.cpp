// A window that shows MenuBar1 and answers its items by Name.
#include "ui/menu/menu_window.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

MenuWindow::MenuWindow(QWidget *parent) : QMainWindow(parent), menuHandlers_(new MenuHandlers(this))
{
}

void MenuWindow::installMenuBar1()
{
    auto *bar = new QMenuBar(this);
    MenuBar1::instance().installOn(bar);
    setMenuBar(bar);
}

void MenuWindow::installMenuBar1(const QList<QAction *> &fileFirst,
                                 const QList<QAction *> &editAfter)
{
    auto *bar = new QMenuBar(this);
    MenuBar1::instance().installOn(bar, fileFirst, editAfter);
    setMenuBar(bar);
}

void MenuWindow::AddMenuHandler(const QString &itemName, MenuHandler handler,
                                MenuHandlers::CanRun canRun)
{
    menuHandlers_->add(itemName, std::move(handler), std::move(canRun));
}

bool MenuWindow::hasMenuHandler(const QString &itemName) const
{
    return menuHandlers_->has(itemName);
}

QObject *MenuWindow::menuEntry(const QString &name) const
{
    // menuWidget, not menuBar: menuBar() would create an empty bar on a window without one.
    const auto *bar = qobject_cast<const QMenuBar *>(menuWidget());
    if (bar == nullptr)
        return nullptr;
    const QList<QAction *> menuActions = bar->actions();
    for (QAction *menuAction : menuActions) {
        QMenu *menu = menuAction->menu();
        if (menu == nullptr)
            continue;
        if (menu->objectName() == name)
            return menu;
        const QList<QAction *> items = menu->actions();
        for (QAction *item : items) {
            if (item->objectName() == name)
                return item;
        }
    }
    return nullptr;
}
