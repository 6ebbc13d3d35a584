// A window that shows MenuBar1 and answers its items by Name.
#include "menu_window.h"

#include "menu_bar1.h"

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
