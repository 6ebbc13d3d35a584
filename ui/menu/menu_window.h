// A window that shows MenuBar1 and answers its items by Name.
#pragma once

#include "ui/menu/menu_bar1.h"

#include <QList>
#include <QMainWindow>
#include <QString>

class MenuWindow : public QMainWindow
{
    Q_OBJECT

public:
    using MenuHandler = MenuHandlers::Handler;

    bool hasMenuHandler(const QString &itemName) const;

    // The entry of the window's current menu bar with this Name: a QMenu for a menu, a QAction
    // for an item or separator; nullptr when the bar has none.
    QObject *menuEntry(const QString &name) const;

protected:
    explicit MenuWindow(QWidget *parent = nullptr);

    // Gives the window its own QMenuBar showing MenuBar1's menus.
    void installMenuBar1();
    // The same with the window's own commands in its File and Edit menus (MenuBar1::installOn).
    void installMenuBar1(const QList<QAction *> &fileFirst, const QList<QAction *> &editAfter);
    // Each window class registers its handlers here; its constructor calls it once its
    // controls exist (a virtual call from this base's constructor would not reach it).
    virtual void AddMenuHandlers() {}
    // canRun, when given, says whether the handler would carry the command out now: the item is
    // enabled by it, and a handler that answers false leaves the item to its default action.
    void AddMenuHandler(const QString &itemName, MenuHandler handler,
                        MenuHandlers::CanRun canRun = {});

private:
    MenuHandlers *menuHandlers_;
};
