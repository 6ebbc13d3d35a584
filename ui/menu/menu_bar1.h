// The application's one menu bar: File, Edit and Window, shown by the control and the
// information window alike.
#pragma once

#include <QHash>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

// The handlers that one window registered for the bar's items, by the item's Name. A child of
// that window, so the handlers live as long as it does. The bar finds them on the window in
// front; it knows no window class.
class MenuHandlers final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MenuHandlers)

public:
    using Handler = std::function<bool()>;
    // Whether the handler would carry out its command now; none: always.
    using CanRun = std::function<bool()>;

    explicit MenuHandlers(QWidget *window);

    // The window's handlers, or null when it registered none.
    static MenuHandlers *of(const QWidget *window);

    // Registers or replaces the handler for an item, and enables the item if it is in front.
    void add(const QString &itemName, Handler handler, CanRun canRun = {});
    bool has(const QString &itemName) const;
    // Whether there is a handler for the item that can carry it out now.
    bool canRun(const QString &itemName) const;
    // Runs the handler; false when there is none or it did not carry out the command.
    bool run(const QString &itemName) const;

private:
    struct Registered {
        Handler run;
        CanRun canRun;
    };
    QHash<QString, Registered> handlers_;
};

// One object owns the menus and their actions; each window's own QMenuBar adds those same menus
// (installOn). A chosen item goes to the handler that the window in front registered under the
// item's Name (MenuHandlers); with none, the quit item quits, an Edit item acts on the focused
// text control, and other items do nothing.
//
// Every menu and item carries its Name as objectName and the dynamic properties "AutoEnable"
// and "Visible" (true), "CommandKey" (its shortcut text; not set on separators) and, on items,
// "kind": "MenuItem", "QuitMenuItem" or "PrefsMenuItem".
class MenuBar1 final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MenuBar1)

public:
    // The accessor: creates the bar on the first call (a QApplication must exist). The bar is
    // destroyed with the QApplication, before its widgets are torn down.
    static MenuBar1 &instance();

    // Looked up by Name: "FileMenu", "EditMenu", "InfoMenu".
    QMenu *menu(const QString &name) const;
    // Looked up by Name: "FileQuit", "AboutItem", "EditUndo", "UntitledMenu1", ... "InfoItem".
    QAction *item(const QString &name) const;
    // Adds the bar's menus, in display order, to a window's own menu bar.
    void installOn(QMenuBar *bar) const;
    // The same for a window with commands of its own: its File menu lists fileFirst above the
    // bar's File items, its Edit menu editAfter below the bar's Edit items (a null action is a
    // separator). Those two menus are the window's own, holding the bar's items, so the menus
    // that the other windows show do not change.
    void installOn(QMenuBar *bar, const QList<QAction *> &fileFirst,
                   const QList<QAction *> &editAfter) const;

    // The window whose handlers answer the items: the active window; when none is active, the
    // window last active or whose menu bar was last used.
    static QWidget *frontWindow();

    // Enables each item that can act now: one the front window has a handler for that can
    // carry it out, the quit item always, an Edit item when the focused text control allows it.
    // Runs by itself when a menu is about to show, the focus or the front window changes, the
    // focused control's text or selection changes or the clipboard does.
    void updateEnabling();

private:
    MenuBar1();
    ~MenuBar1() override;

    struct Entry;
    static const Entry kEntries[];

    // The constructor builds the three menus, each Untitled step one, from the table of entries.
    void Constructor();
    void Untitled0();
    void Untitled1();
    void Untitled2();
    // Builds the menu of this Name and the items that follow it in the table.
    void buildMenu(const char *menuName);
    QMenu *addMenu(const Entry &entry);
    void addItem(QMenu *menu, const Entry &entry);

    void dispatch(QAction *item);
    void runDefaultAction(const QAction *item);
    // The control an Edit item acts on: the focused one, or the one focused before a menu bar
    // took the focus, or, while no window is active, the front window's focus child.
    QWidget *editTarget() const;
    void watchFocusControl(QWidget *control);

    static void destroyInstance();

    std::vector<std::unique_ptr<QMenu>> menus_;
    QHash<QString, QAction *> items_;
    QPointer<QWidget> focusControl_;
    QList<QMetaObject::Connection> focusControlWatch_;
};
