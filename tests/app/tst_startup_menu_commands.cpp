// The menu commands as a person chooses them with the mouse, from each window, and the exit
// status of each way of quitting, with the program started as it really starts.
#include "app/startup.h"
#include "app/varimond_app.h"
#include "tests/app/startup_test_main.h"
#include "tests/support/windows.h"
#include "ui/base/open_windows.h"
#include "ui/menu/menu_bar1.h"
#include "ui/menu/menu_window.h"
#include "ui/windows/about_wnd.h"
#include "ui/windows/control_wnd.h"
#include "ui/windows/help_wnd.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <QtTest>

using namespace varimond::testing;

namespace
{

// Opens the menu from the window's own bar with the mouse and clicks the item. A disabled item
// leaves the menu open; Escape then closes it. Returns whether the item was enabled.
bool choose(QMainWindow *window, const char *menuName, const char *itemName)
{
    QMenuBar *bar = window->menuBar();
    QMenu *menu = MenuBar1::instance().menu(QString::fromLatin1(menuName));
    QAction *item = MenuBar1::instance().item(QString::fromLatin1(itemName));
    // A missing bar, menu or item and a menu that does not open also give false, so a false result
    // alone does not prove a disabled item.
    if (!bar || !menu || !item)
        return false;
    // A menu's title is an action of the bar, and the bar knows its rectangle in its own
    // coordinates, which are those the click needs.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    if (!QTest::qWaitFor([menu] { return menu->isVisible(); }))
        return false;
    // Read before the click, because the choice can bring another window to the front and change
    // the state: Information is enabled in the control window but disabled in the information
    // window it opens.
    const bool enabled = item->isEnabled();
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    // Lets a choice that was queued by the click arrive before the caller looks at the windows.
    QCoreApplication::processEvents();
    // Each Escape closes the topmost popup, so the loop ends once none is left and the next click
    // does not land in an old menu.
    while (QWidget *popup = QApplication::activePopupWidget())
        QTest::keyClick(popup, Qt::Key_Escape);
    return enabled;
}

} // namespace

// The windows made in initTestCase are shared by the tests, so each test first brings the one it
// needs to the front. The quitting tests stand last because they close windows and leave the event
// loop, which the tests before them do not expect.
class TestMenuCommands final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void informationShowsOneWindowInFront();
    void informationAfterClosingOpensANewWindow();
    void controlBringsControlWindowBack();
    void aboutVarimondShowsTheStartUpWindowAgain();
    void itemsWithoutHandlerAreDisabledExceptExit_data();
    void itemsWithoutHandlerAreDisabledExceptExit();

    void quittingEndsWithStatusZero_data();
    void quittingEndsWithStatusZero();

private:
    // Turns null if the window is deleted, which lets the tests tell a start-up window that is
    // merely hidden from one that is gone.
    QPointer<AboutWnd> startUpAbout_;
};

void TestMenuCommands::initTestCase()
{
    varimond::LateStartup();
    startUpAbout_ = AboutWnd::instance();
    QVERIFY(QTest::qWaitForWindowActive(startUpAbout_));
    // Sent to the native window handle, so the key takes Qt's normal way from window to widget. It
    // has to open the control window at once, as the next check does not wait.
    QTest::keyClick(startUpAbout_->windowHandle(), Qt::Key_Space);
    QVERIFY(theOnly<ControlWnd>());
    QVERIFY(QTest::qWaitForWindowActive(theOnly<ControlWnd>()));
    // Once the timer is spent nothing brings a window forward behind the tests' backs.
    fireSoon(startUpAbout_->Timer1());
    QTRY_VERIFY(!startUpAbout_->Timer1()->isActive());
    // The timer may have changed the active window as it went off, so the control window is
    // awaited once more.
    QVERIFY(QTest::qWaitForWindowActive(theOnly<ControlWnd>()));
}

void TestMenuCommands::informationShowsOneWindowInFront()
{
    ControlWnd *control = theOnly<ControlWnd>();
    QVERIFY(showInFront(control));
    QVERIFY(choose(control, "InfoMenu", "InfoItem"));
    helpWnd *help = theOnly<helpWnd>();
    QVERIFY(help);
    QVERIFY(QTest::qWaitForWindowActive(help));

    // The second choice has to find the window of the first: the same pointer shows that no other
    // one was made in its place.
    QVERIFY(showInFront(control));
    QVERIFY(choose(control, "InfoMenu", "InfoItem"));
    QCOMPARE(theOnly<helpWnd>(), help);
    QVERIFY(QTest::qWaitForWindowActive(help));
    QCOMPARE(theOnly<ControlWnd>(), control);
}

void TestMenuCommands::informationAfterClosingOpensANewWindow()
{
    ControlWnd *control = theOnly<ControlWnd>();
    // Makes sure there is a window to close, whether or not an earlier test left one open.
    helpWnd::instance()->Show();
    QPointer<helpWnd> closed = theOnly<helpWnd>();
    QVERIFY(closed);
    QVERIFY(closed->close());
    // The window is deleted by the event loop some time after close(), and only then does the
    // QPointer turn null. Waiting for that makes sure the window found below is a new one.
    QTRY_VERIFY(!closed);

    QVERIFY(showInFront(control));
    QVERIFY(choose(control, "InfoMenu", "InfoItem"));
    QVERIFY(theOnly<helpWnd>());
    QVERIFY(QTest::qWaitForWindowActive(theOnly<helpWnd>()));
    // Closing the information window left the program and its control window as they were.
    QCOMPARE(theOnly<ControlWnd>(), control);
}

void TestMenuCommands::controlBringsControlWindowBack()
{
    ControlWnd *control = theOnly<ControlWnd>();
    helpWnd *help = helpWnd::instance();
    help->Show();
    QVERIFY(QTest::qWaitForWindowActive(help));

    // choose() returning true also shows that the Control item is enabled while the information
    // window is in front.
    QVERIFY(choose(help, "InfoMenu", "ControlItem"));
    QVERIFY(QTest::qWaitForWindowActive(control));
    QCOMPARE(theOnly<ControlWnd>(), control);
    QCOMPARE(theOnly<helpWnd>(), help);
    QVERIFY(help->isVisible());
}

void TestMenuCommands::aboutVarimondShowsTheStartUpWindowAgain()
{
    ControlWnd *control = theOnly<ControlWnd>();
    QVERIFY(showInFront(control));
    // The window must be hidden but still alive here; otherwise seeing it later would not prove
    // that the command showed it.
    QVERIFY(!startUpAbout_->isVisible());

    QVERIFY(choose(control, "FileMenu", "AboutItem"));
    QVERIFY(startUpAbout_);
    // Comparing with the very object from the start shows that the window was shown again and not
    // replaced by a second one.
    QCOMPARE(openWindowsOf<AboutWnd>(), QList<AboutWnd *>{startUpAbout_.data()});
    QVERIFY(startUpAbout_->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(startUpAbout_));

    // A mouse click puts the window away here, where initTestCase used a key. The control window
    // behind it must become active again without further help.
    QTest::mouseClick(startUpAbout_->windowHandle(), Qt::LeftButton, {}, QPoint(270, 200));
    QVERIFY(!startUpAbout_->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(control));
    QCOMPARE(theOnly<ControlWnd>(), control);
}

void TestMenuCommands::itemsWithoutHandlerAreDisabledExceptExit_data()
{
    QTest::addColumn<bool>("helpInFront");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("enabled");

    // In these rows a window's own item is disabled while that window is in front, and About is
    // also disabled in the information window. Exit is enabled in both.
    QTest::newRow("Control in the control window") << false << "InfoMenu"
                                                   << "ControlItem" << false;
    QTest::newRow("Information in the control window") << false << "InfoMenu"
                                                       << "InfoItem" << true;
    QTest::newRow("About in the control window") << false << "FileMenu"
                                                 << "AboutItem" << true;
    QTest::newRow("Exit in the control window") << false << "FileMenu"
                                                << "FileQuit" << true;
    QTest::newRow("Control in the information window") << true << "InfoMenu"
                                                       << "ControlItem" << true;
    QTest::newRow("Information in the information window") << true << "InfoMenu"
                                                           << "InfoItem" << false;
    QTest::newRow("About in the information window") << true << "FileMenu"
                                                     << "AboutItem" << false;
    QTest::newRow("Exit in the information window") << true << "FileMenu"
                                                    << "FileQuit" << true;
}

void TestMenuCommands::itemsWithoutHandlerAreDisabledExceptExit()
{
    QFETCH(bool, helpInFront);
    QFETCH(QString, menu);
    QFETCH(QString, item);
    QFETCH(bool, enabled);

    ControlWnd *control = theOnly<ControlWnd>();
    helpWnd *help = helpWnd::instance();
    help->Show();
    // Both windows are shown first, so the one that is not under test is open behind the front
    // one.
    QMainWindow *front = helpInFront ? static_cast<QMainWindow *>(help) : control;
    QVERIFY(showInFront(front));

    QMenuBar *bar = front->menuBar();
    QMenu *shown = MenuBar1::instance().menu(menu);
    // The menu is opened here without choose(), which would click the item: the state has to be
    // read while the menu is open and nothing has been chosen.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(shown->menuAction()).center());
    QTRY_VERIFY(shown->isVisible());
    const bool isEnabled = MenuBar1::instance().item(item)->isEnabled();
    // The menu is closed before the comparison, because a failed check leaves the function at once
    // and would leave the popup open for the next row.
    QTest::keyClick(shown, Qt::Key_Escape);
    QTRY_VERIFY(!QApplication::activePopupWidget());
    QCOMPARE(isEnabled, enabled);

    // A disabled item chosen anyway changes nothing.
    if (!enabled) {
        // The temporary byte arrays live until the end of the full expression, so the pointers
        // stay valid for the whole call.
        QVERIFY(!choose(front, menu.toLatin1().constData(), item.toLatin1().constData()));
        QCOMPARE(QApplication::activeWindow(), front);
        QCOMPARE(theOnly<ControlWnd>(), control);
        QCOMPARE(theOnly<helpWnd>(), help);
        QVERIFY(!startUpAbout_->isVisible());
    }
}

void TestMenuCommands::quittingEndsWithStatusZero_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("status");

    // The About and the information window stay open throughout, so Qt's own quit on the last
    // window closed cannot stand in for the command.
    QTest::newRow("closing the control window") << "close control" << 0;
    QTest::newRow("Exit in the control window") << "exit control" << 0;
    QTest::newRow("Exit in the information window") << "exit help" << 0;
    // Closing this window must not end the program, so the loop runs on until the fallback ends it
    // with 7.
    QTest::newRow("closing the information window goes on") << "close help" << 7;
}

void TestMenuCommands::quittingEndsWithStatusZero()
{
    QFETCH(QString, how);
    QFETCH(int, status);

    // Taken from instance() because an earlier row may have closed the window.
    ControlWnd *control = ControlWnd::instance();
    control->Show();
    helpWnd *help = helpWnd::instance();
    help->Show();
    startUpAbout_->Show();
    QVERIFY(QTest::qWaitForWindowActive(startUpAbout_));

    QObject context;
    // The action runs from inside exec(), since asking an application to quit has no effect before
    // its loop has started. The locals captured by reference outlive it, as exec() returns in this
    // same function.
    QTimer::singleShot(0, &context, [&] {
        if (how == QLatin1String("close control")) {
            control->close();
        } else if (how == QLatin1String("exit control")) {
            // The results are not checked here: if the item could not be chosen, the loop ends
            // with 7 in place of the expected 0 and the row fails.
            showInFront(control);
            choose(control, "FileMenu", "FileQuit");
        } else if (how == QLatin1String("exit help")) {
            showInFront(help);
            choose(help, "FileMenu", "FileQuit");
        } else {
            help->close();
        }
        // Ends a loop that the command did not end.
        exitWhenSettled(&context, 7);
    });
    // Each row starts a new loop on the same application object, so leaving one loop does not keep
    // the next row from running.
    QCOMPARE(QCoreApplication::exec(), status);
}

int main(int argc, char *argv[])
{
    return runStartupTest<TestMenuCommands>(argc, argv);
}

#include "tst_startup_menu_commands.moc"
