// A window that shows MenuBar1 and answers its items by Name.
#include "ui/menu_window.h"

#include "ui/menu_bar1.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

MenuWindow::MenuWindow(QWidget *parent) : QMainWindow(parent) {}

void MenuWindow::installMenuBar1()
{
    auto *bar = new QMenuBar(this);
    MenuBar1::instance().installOn(bar);
    setMenuBar(bar);
}

void MenuWindow::AddMenuHandler(const QString &itemName, MenuHandler handler)
{
    menuHandlers_.insert(itemName, std::move(handler));
    // An item this window now answers may have been disabled while it was in front.
    MenuBar1::instance().updateEnabling();
}

bool MenuWindow::hasMenuHandler(const QString &itemName) const
{
    return menuHandlers_.contains(itemName);
}

bool MenuWindow::dispatchMenu(const QString &itemName)
{
    const auto it = menuHandlers_.constFind(itemName);
    return it != menuHandlers_.cend() && (*it)();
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
