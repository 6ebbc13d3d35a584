// The application's one menu bar: File, Edit and Window, shown by the control and the
// information window alike.
#pragma once

#include <QObject>
#include <QString>

class QAction;
class QMenu;
class QMenuBar;

// One object owns the menus and their actions; each window's own QMenuBar adds those same menus
// (installOn). A chosen item goes to the handler that the window in front registered under the
// item's Name (see MenuWindow); with none, the quit item quits and other items do nothing.
class MenuBar1 final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MenuBar1)

public:
    // The accessor: creates the bar on the first call (a QApplication must exist).
    static MenuBar1 &instance();

    // Looked up by Name: "FileMenu", "EditMenu", "InfoMenu".
    QMenu *menu(const QString &name) const;
    // Looked up by Name: "FileQuit", "AboutItem", "EditUndo", "UntitledMenu1", ... "InfoItem".
    QAction *item(const QString &name) const;
    // Adds the bar's menus, in display order, to a window's own menu bar.
    void installOn(QMenuBar *bar) const;

private:
    MenuBar1();
    ~MenuBar1() override;

    void Constructor();
    void Untitled0();
    void Untitled1();
    void Untitled2();

    struct Entries;
    Entries *entries_;
};
