// The application's one menu bar: File, Edit and Window, shown by the control and the
// information window alike.
#pragma once

#include <QHash>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

// One object owns the menus and their actions; each window's own QMenuBar adds those same menus
// (installOn). A chosen item goes to the handler that the window in front registered under the
// item's Name (see MenuWindow); with none, the quit item quits, an Edit item acts on the focused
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

    // The window whose handlers answer the items: the active window; when none is active, the
    // window last active or whose menu bar was last used.
    static QWidget *frontWindow();

    // Enables each item that can act now: one the front window has a handler for, the quit
    // item always, an Edit item when the focused text control allows it. Runs by itself when a
    // menu is about to show, the focus or the front window changes, the focused control's text
    // or selection changes or the clipboard does.
    void updateEnabling();

private:
    MenuBar1();
    ~MenuBar1() override;

    void Constructor();
    void Untitled0();
    void Untitled1();
    void Untitled2();

    enum class Kind { MenuItem, QuitMenuItem, PrefsMenuItem };
    QMenu *addMenu(const QString &name, const QString &text);
    void addItem(QMenu *menu, const QString &name, Kind kind, const QString &text,
                 const QString &commandKey = QString());
    void addSeparator(QMenu *menu, const QString &name);

    void dispatch(QAction *item);
    void runDefaultAction(const QString &itemName);
    // The control an Edit item acts on: the focused one, or the one focused before a menu bar
    // took the focus, or, while no window is active, the front window's focus child.
    QWidget *editTarget() const;
    void watchFocusControl(QWidget *control);

    static void destroyInstance();

    std::vector<std::unique_ptr<QMenu>> menus_;
    QHash<QString, QAction *> items_;
    // Set when a window becomes active or its menu bar is used: the front window's stand-in.
    mutable QPointer<QWidget> lastFront_;
    QPointer<QWidget> focusControl_;
    QList<QMetaObject::Connection> focusControlWatch_;
};
