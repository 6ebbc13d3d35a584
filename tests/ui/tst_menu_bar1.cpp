// The menu bar: its entries, one instance shown by two windows, dispatch to the window in front,
// the quit item's default action, and the Edit items on a focused line edit and text area.
#include "tests/support/modal_answer.h"
#include "tests/support/windows.h"
#include "ui/menu/menu_bar1.h"
#include "ui/menu/menu_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>
#include <stdexcept>

using namespace varimond::testing;

namespace
{

// A window of the test's own: the bar's menus and whatever handlers a case registers.
class TestWindow final : public MenuWindow
{
public:
    TestWindow()
    {
        // The bar is installed per window, but its menus and items belong to the shared MenuBar1
        // instance, so building a second TestWindow adds a second bar over the same entries.
        installMenuBar1();
        setCentralWidget(new QWidget(this));
        // A layout built with a parent widget installs itself there, so no pointer is kept. add()
        // relies on it: without it centralWidget()->layout() would be null.
        new QVBoxLayout(centralWidget());
        resize(400, 300);
    }

    // Handlers return true when they carried the command out and false to decline it. The cases
    // capture their local counters by reference, so a handler must not run after its test function
    // has returned.
    void handle(const QString &itemName, MenuHandler handler)
    {
        AddMenuHandler(itemName, std::move(handler));
    }

    // The central widget owns the control, so the pointer is borrowed and ends with the window.
    // Cases add their controls before showing the window, because focus can only be waited for
    // once the window is in front.
    template <typename Control> Control *add()
    {
        auto *control = new Control(centralWidget());
        centralWidget()->layout()->addWidget(control);
        return control;
    }
};

// Looks in the shared instance, not in a window. The enabled state read through it is therefore
// the one that holds for the window in front at that moment.
QAction *item(const char *name)
{
    return MenuBar1::instance().item(QString::fromLatin1(name));
}

// menuWidget() is asked instead of menuBar() because QMainWindow::menuBar() creates an empty bar
// when there is none. Here a window without a bar gives null, and no new bar hides the lack.
QMenuBar *barOf(const QMainWindow &window)
{
    return qobject_cast<QMenuBar *>(window.menuWidget());
}

// The names come out in menu order, separators left out, and the expected lists are compared with
// the order included. A line edit holding "abc" with nothing selected gives just
// {"EditSelectAll"}.
QStringList enabledEditItems()
{
    QStringList enabled;
    for (const char *name :
         {"EditUndo", "EditCut", "EditCopy", "EditPaste", "EditClear", "EditSelectAll"}) {
        if (item(name)->isEnabled())
            enabled << QString::fromLatin1(name);
    }
    return enabled;
}

} // namespace

class TestMenuBar1 final : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init() and cleanup() around each test function, and around each row of a
    // data-driven one, so every row gets a new window and an empty clipboard.
    void init();
    void cleanup();

    void menusInOrder_data();
    void menusInOrder();
    void itemsInOrder_data();
    void itemsInOrder();
    void separatorsDrawAPlainLine();
    void oneInstanceSharedByTwoWindows();

    void itemGoesToFrontWindowHandler();
    void itemChosenWithMouseGoesToFrontWindow();
    void itemWithoutHandlerIsDisabled();
    void handlerFailureIsReportedAndTheProgramGoesOn();
    void quitItemDefaultAction_data();
    void quitItemDefaultAction();

    void editCommand_data();
    void editCommand();
    void editItemsEnabledAsTheControlAllows_data();
    void editItemsEnabledAsTheControlAllows();
    void editItemsFollowSelectionAndClipboard();

private:
    // Rebuilt for each row, unlike the MenuBar1 instance, which lives on from one row to the next.
    // What a case changes on the shared items can therefore reach later cases.
    std::unique_ptr<TestWindow> window_;
};

void TestMenuBar1::init()
{
    window_ = std::make_unique<TestWindow>();
    // The clipboard outlives the window and may hold text from the previous row, which would
    // enable EditPaste in the rows that expect an empty one.
    QGuiApplication::clipboard()->clear();
}

void TestMenuBar1::cleanup()
{
    // A failed check returns from the test function at once and can leave a menu open. An open
    // popup takes mouse and keyboard input, so it would swallow the keys and clicks of the next
    // case.
    if (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
    // Left to the assignment in init(), the old window would still stand while the new one is
    // built, as make_unique runs first.
    window_.reset();
}

void TestMenuBar1::menusInOrder_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    // The access key is what QKeySequence::mnemonic() reads from the caption: "&File" gives Alt+F,
    // and "Window", with no ampersand, gives an empty sequence.
    QTest::addColumn<QKeySequence>("accessKey");

    QTest::newRow("File") << 0 << "FileMenu"
                          << "&File" << QKeySequence(Qt::ALT | Qt::Key_F);
    QTest::newRow("Edit") << 1 << "EditMenu"
                          << "&Edit" << QKeySequence(Qt::ALT | Qt::Key_E);
    QTest::newRow("Window, no access key") << 2 << "InfoMenu"
                                           << "Window" << QKeySequence();
}

void TestMenuBar1::menusInOrder()
{
    QFETCH(int, position);
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QKeySequence, accessKey);

    const QList<QAction *> menus = barOf(*window_)->actions();
    // The size is checked before at(position), which requires a valid index; QCOMPARE leaves the
    // function on failure.
    QCOMPARE(menus.size(), 3);
    QMenu *menu = menus.at(position)->menu();
    QVERIFY(menu);
    QCOMPARE(menu->objectName(), name);
    // Compares pointers, not names: the menu hung in the window must be the very object that the
    // lookup by name returns.
    QCOMPARE(menu, MenuBar1::instance().menu(name));
    QCOMPARE(menu->title(), caption);
    QCOMPARE(QKeySequence::mnemonic(menu->title()), accessKey);
    QVERIFY(menus.at(position)->isVisible());
    QCOMPARE(menu->property("AutoEnable"), QVariant(true));
    QCOMPARE(menu->property("Visible"), QVariant(true));
    // On a menu the property is set and holds an empty string. A property that was never set would
    // give an invalid QVariant and fail here, which is the state expected of separators in
    // itemsInOrder().
    QCOMPARE(menu->property("CommandKey"), QVariant(QString()));
    QVERIFY(menus.at(position)->shortcut().isEmpty());
}

void TestMenuBar1::itemsInOrder_data()
{
    // One row for each position: 2 in FileMenu, 8 in EditMenu and 3 in InfoMenu, 13 in all. A new
    // item needs its own row, new positions for those after it, and a new count in itemsInOrder().
    QTest::addColumn<QString>("menu");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("shortcut"); // "-" for a separator, which has none set
    QTest::addColumn<QKeySequence>("accessKey");

    // Builds the same form that QKeySequence::mnemonic() returns, so "Cu&t" can be compared with
    // alt(Qt::Key_T).
    const auto alt = [](Qt::Key key) { return QKeySequence(Qt::ALT | key); };
    QTest::newRow("Exit") << "FileMenu" << 0 << "FileQuit"
                          << "E&xit"
                          << "QuitMenuItem"
                          << "" << alt(Qt::Key_X);
    QTest::newRow("About, right under Exit") << "FileMenu" << 1 << "AboutItem"
                                             << "About Varimond"
                                             << "PrefsMenuItem"
                                             << "" << QKeySequence();
    QTest::newRow("Undo") << "EditMenu" << 0 << "EditUndo"
                          << "&Undo"
                          << "MenuItem"
                          << "Ctrl+Z" << alt(Qt::Key_U);
    // The numbers in the separators' names run against their positions: UntitledMenu1 stands above
    // UntitledMenu0. The caption "-" is not compared, since a separator must have no text at all.
    QTest::newRow("upper separator") << "EditMenu" << 1 << "UntitledMenu1"
                                     << "-"
                                     << "MenuItem"
                                     << "-" << QKeySequence();
    QTest::newRow("Cut") << "EditMenu" << 2 << "EditCut"
                         << "Cu&t"
                         << "MenuItem"
                         << "Ctrl+X" << alt(Qt::Key_T);
    QTest::newRow("Copy") << "EditMenu" << 3 << "EditCopy"
                          << "&Copy"
                          << "MenuItem"
                          << "Ctrl+C" << alt(Qt::Key_C);
    QTest::newRow("Paste") << "EditMenu" << 4 << "EditPaste"
                           << "&Paste"
                           << "MenuItem"
                           << "Ctrl+V" << alt(Qt::Key_P);
    QTest::newRow("Delete, no shortcut") << "EditMenu" << 5 << "EditClear"
                                         << "&Delete"
                                         << "MenuItem"
                                         << "" << alt(Qt::Key_D);
    QTest::newRow("lower separator") << "EditMenu" << 6 << "UntitledMenu0"
                                     << "-"
                                     << "MenuItem"
                                     << "-" << QKeySequence();
    QTest::newRow("Select All") << "EditMenu" << 7 << "EditSelectAll"
                                << "Select &All"
                                << "MenuItem"
                                << "Ctrl+A" << alt(Qt::Key_A);
    QTest::newRow("Control") << "InfoMenu" << 0 << "ControlItem"
                             << "Control"
                             << "MenuItem"
                             << "" << QKeySequence();
    QTest::newRow("Information") << "InfoMenu" << 1 << "InfoItem"
                                 << "Information"
                                 << "MenuItem"
                                 << "" << QKeySequence();
    QTest::newRow("Analysis, last") << "InfoMenu" << 2 << "AnalysisItem"
                                    << "Analysis"
                                    << "MenuItem"
                                    << "" << QKeySequence();
}

void TestMenuBar1::itemsInOrder()
{
    QFETCH(QString, menu);
    QFETCH(int, position);
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, kind);
    QFETCH(QString, shortcut);
    QFETCH(QKeySequence, accessKey);

    const QList<QAction *> items = MenuBar1::instance().menu(menu)->actions();
    const int counts[] = {2, 8, 3}; // File, Edit, Window
    // Any name other than the first two falls through to the last count, so a row for a fourth
    // menu would be measured against InfoMenu's 3 unless the choice is extended.
    const int index = menu == QLatin1String("FileMenu")   ? 0
                      : menu == QLatin1String("EditMenu") ? 1
                                                          : 2;
    QCOMPARE(items.size(), counts[index]);
    QAction *entry = items.at(position);
    QCOMPARE(entry->objectName(), name);
    // Position and lookup by name must lead to the same action, not to two actions that share a
    // name.
    QCOMPARE(entry, MenuBar1::instance().item(name));
    QCOMPARE(entry->property("kind").toString(), kind);
    QCOMPARE(entry->property("AutoEnable"), QVariant(true));
    QCOMPARE(entry->property("Visible"), QVariant(true));
    QVERIFY(entry->isVisible());

    if (shortcut == QLatin1String("-")) {
        QVERIFY(entry->isSeparator());
        QVERIFY(entry->text().isEmpty()); // drawn as a label otherwise
        // isValid() is needed because toString() gives an empty string both for an unset property
        // and for an empty one. Delete has an empty CommandKey; a separator has none.
        QVERIFY(!entry->property("CommandKey").isValid());
        QVERIFY(entry->shortcut().isEmpty());
        // The checks below compare caption, access key and role, which the separator rows do not
        // describe.
        return;
    }
    QVERIFY(!entry->isSeparator());
    QCOMPARE(entry->text(), caption);
    QCOMPARE(QKeySequence::mnemonic(entry->text()), accessKey);
    QCOMPARE(entry->property("CommandKey").toString(), shortcut);
    // The portable form reads "Ctrl+Z" the same way on every platform and in every language. An
    // empty string gives an empty sequence, so items without a shortcut pass through the same
    // line.
    QCOMPARE(entry->shortcut(), QKeySequence::fromString(shortcut, QKeySequence::PortableText));

    // Qt gives a new action TextHeuristicRole, which lets macOS move an item by its caption.
    // Ordinary items must therefore carry NoRole explicitly, while the quit and preferences kinds
    // carry the role that places them in the application menu.
    const QAction::MenuRole role = kind == QLatin1String("QuitMenuItem") ? QAction::QuitRole
                                   : kind == QLatin1String("PrefsMenuItem")
                                       ? QAction::PreferencesRole
                                       : QAction::NoRole;
    QCOMPARE(entry->menuRole(), role);
}

// Across each separator's row of the open Edit menu, what is off the menu's background is a line
// (at most two rows of pixels, as a style draws a groove) that runs without a gap: a label in
// front of the line would leave a gap between its text and the line.
void TestMenuBar1::separatorsDrawAPlainLine()
{
    QMenu *edit = MenuBar1::instance().menu(QStringLiteral("EditMenu"));
    // The menu is really shown before it is grabbed, so the picture and the action rectangles come
    // from a laid-out popup.
    edit->popup(QPoint(100, 100));
    QVERIFY(QTest::qWaitForWindowExposed(edit));
    const QImage shot = edit->grab().toImage();
    saveShot(edit, QStringLiteral("edit-menu"));
    // The picture is all the checks need. Closing the menu now keeps a failing check below from
    // leaving it open.
    edit->hide();

    for (const char *name : {"UntitledMenu1", "UntitledMenu0"}) {
        const QRect rect = edit->actionGeometry(item(name));
        QVERIFY(!rect.isEmpty());
        // The top right corner of the separator's row stands for the background, so the line must
        // not reach that one pixel. Every pixel of another colour counts as drawn.
        const QRgb background = shot.pixel(rect.right(), rect.top());
        int rowsDrawn = 0;
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            // -1 marks a row where nothing has been found yet. A line from x = 5 to x = 94 with no
            // gap ends with first 5, last 94 and count 90.
            int first = -1;
            int last = -1;
            int count = 0;
            for (int x = rect.left(); x <= rect.right(); ++x) {
                if (shot.pixel(x, y) == background)
                    continue;
                if (first < 0)
                    first = x;
                last = x;
                ++count;
            }
            if (count == 0)
                continue;
            ++rowsDrawn;
            // With first 5 and last 94 the span is 94 - 5 + 1 = 90. Three background pixels in
            // between would leave a count of 87 and fail.
            QCOMPARE(count, last - first + 1); // no gap along the line
            // A dash drawn as text is also free of gaps, so only its length tells it from a
            // separator line.
            QVERIFY2(last - first + 1 > rect.width() / 2, "a line, not a short mark");
        }
        // At least one row must be drawn, as an empty strip would pass the loop without a single
        // comparison.
        QVERIFY(rowsDrawn >= 1);
        QVERIFY(rowsDrawn <= 2);
    }
}

void TestMenuBar1::oneInstanceSharedByTwoWindows()
{
    TestWindow other;
    // Each window has a bar widget of its own; what they share are the menus inside, compared
    // pointer by pointer below.
    QVERIFY(barOf(*window_) != barOf(other));
    const QList<QAction *> mine = barOf(*window_)->actions();
    const QList<QAction *> theirs = barOf(other)->actions();
    QCOMPARE(mine.size(), 3);
    QCOMPARE(theirs.size(), 3);
    for (int i = 0; i < 3; ++i) {
        QVERIFY(mine.at(i)->menu());
        QCOMPARE(mine.at(i)->menu(), theirs.at(i)->menu());
    }
    QCOMPARE(&MenuBar1::instance(), &MenuBar1::instance());

    // The entries looked up by Name through each window's own bar are the bar's.
    for (const char *name : {"FileQuit", "UntitledMenu0", "InfoItem"}) {
        QCOMPARE(window_->menuEntry(QString::fromLatin1(name)), item(name));
        QCOMPARE(other.menuEntry(QString::fromLatin1(name)), item(name));
    }
    // menuEntry() finds menus as well as items by name, and an unknown name gives null.
    QCOMPARE(other.menuEntry(QStringLiteral("EditMenu")),
             MenuBar1::instance().menu(QStringLiteral("EditMenu")));
    QCOMPARE(other.menuEntry(QStringLiteral("NoSuchEntry")), nullptr);
}

void TestMenuBar1::itemGoesToFrontWindowHandler()
{
    TestWindow other;
    int controlCalls = 0;
    int infoCalls = 0;
    // The comparison is true from the first call on, so the handler counts the call and reports
    // the command as carried out in one expression.
    window_->handle(QStringLiteral("ControlItem"), [&] { return ++controlCalls > 0; });
    other.handle(QStringLiteral("InfoItem"), [&] { return ++infoCalls > 0; });

    QVERIFY(showInFront(window_.get()));
    item("ControlItem")->trigger();
    item("InfoItem")->trigger(); // the front window has no handler: nobody gets it
    QCOMPARE(controlCalls, 1);
    QCOMPARE(infoCalls, 0);

    // The same two items are triggered again with nothing else changed, so the counts can only
    // differ because another window is in front. controlCalls staying at 1 shows that the window
    // behind gets nothing.
    QVERIFY(showInFront(&other));
    item("InfoItem")->trigger();
    item("ControlItem")->trigger();
    QCOMPARE(controlCalls, 1);
    QCOMPARE(infoCalls, 1);
}

void TestMenuBar1::itemChosenWithMouseGoesToFrontWindow()
{
    int calls = 0;
    window_->handle(QStringLiteral("ControlItem"), [&] { return ++calls > 0; });
    QVERIFY(showInFront(window_.get()));

    QMenuBar *bar = barOf(*window_);
    QMenu *infoMenu = MenuBar1::instance().menu(QStringLiteral("InfoMenu"));
    // actionGeometry() is in the bar's own coordinates, which is what mouseClick() expects. The
    // same holds for the item's rectangle inside the open menu below.
    QTest::mouseClick(bar, Qt::LeftButton, {},
                      bar->actionGeometry(infoMenu->menuAction()).center());
    QTRY_VERIFY(infoMenu->isVisible());
    QTest::mouseClick(infoMenu, Qt::LeftButton, {},
                      infoMenu->actionGeometry(item("ControlItem")).center());
    // Here the command comes out of an open popup, and it must still find the window beneath it.
    // Comparing with exactly 1 would also catch a command delivered twice.
    QTRY_COMPARE(calls, 1);
    QVERIFY(!infoMenu->isVisible());
}

void TestMenuBar1::itemWithoutHandlerIsDisabled()
{
    TestWindow other;
    window_->handle(QStringLiteral("ControlItem"), [] { return true; });
    other.handle(QStringLiteral("InfoItem"), [] { return true; });
    other.handle(QStringLiteral("AboutItem"), [] { return true; });

    // The states are read with no menu opened in between, so bringing a window to the front must
    // be enough to refresh them.
    QVERIFY(showInFront(window_.get()));
    QVERIFY(item("ControlItem")->isEnabled());
    QVERIFY(!item("InfoItem")->isEnabled());
    QVERIFY(!item("AboutItem")->isEnabled());
    QVERIFY(item("FileQuit")->isEnabled()); // its default action quits

    QVERIFY(showInFront(&other));
    // Both directions are needed: the item enabled for the first window has to go off again, not
    // just the others come on.
    QVERIFY(!item("ControlItem")->isEnabled());
    QVERIFY(item("InfoItem")->isEnabled());
    QVERIFY(item("AboutItem")->isEnabled());
    QVERIFY(item("FileQuit")->isEnabled());
}

void TestMenuBar1::handlerFailureIsReportedAndTheProgramGoesOn()
{
    int calls = 0;
    // The message carries tags on purpose. Shown as rich text they would turn into formatting and
    // vanish; the checks below want them literal and the box set to plain text.
    window_->handle(QStringLiteral("InfoItem"), [&]() -> bool {
        // Only the first call throws, so the second trigger can show that the item still works
        // after a failure.
        if (++calls == 1)
            throw std::runtime_error("the <b>window</b> could not be made");
        return true;
    });
    QVERIFY(showInFront(window_.get()));

    // The report is modal: read and close it from the event loop it runs.
    QList<MessageBoxAnswerer::Seen> seen;
    {
        // The answerer has to be in place before trigger(), which does not return until the modal
        // report is closed. What it saw is copied out because it ends with this block, before the
        // next command.
        MessageBoxAnswerer answerer;
        item("InfoItem")->trigger();
        seen = answerer.seen;
    }

    QCOMPARE(seen.size(), 1);
    QVERIFY2(seen.first().text.contains(QStringLiteral("the <b>window</b> could not be made")),
             qPrintable(seen.first().text));
    QCOMPARE(seen.first().format, Qt::PlainText);
    // The next command is answered as usual once the window is in front again.
    QVERIFY(showInFront(window_.get()));
    QVERIFY(item("InfoItem")->isEnabled());
    item("InfoItem")->trigger();
    QCOMPARE(calls, 2);
}

void TestMenuBar1::quitItemDefaultAction_data()
{
    QTest::addColumn<QString>("itemName");
    QTest::addColumn<int>("handler"); // -1 none, 0 declines, 1 carries the command out
    QTest::addColumn<int>("exitCode");

    // 7 is the test's own exit of the loop: the item did not quit.
    QTest::newRow("Exit without handler quits with 0") << "FileQuit" << -1 << 0;
    // A handler that returns false leaves the command to the default action, so the exit code is
    // the same as with no handler registered.
    QTest::newRow("Exit declined by its handler quits with 0") << "FileQuit" << 0 << 0;
    QTest::newRow("Exit carried out by its handler") << "FileQuit" << 1 << 7;
    // Only the quit item has a default that ends the program, so this loop runs on until the test
    // ends it with 7.
    QTest::newRow("About without handler does nothing") << "AboutItem" << -1 << 7;
}

void TestMenuBar1::quitItemDefaultAction()
{
    QFETCH(QString, itemName);
    QFETCH(int, handler);
    QFETCH(int, exitCode);

    int handlerCalls = 0;
    if (handler >= 0)
        window_->handle(itemName, [&] {
            ++handlerCalls;
            return handler == 1;
        });
    QVERIFY(showInFront(window_.get()));

    QAction *chosen = MenuBar1::instance().item(itemName);
    // Ties the timer callback to this function: were the function to return early, a callback
    // still pending would be dropped with its context object.
    QObject context;
    // The trigger is put off until exec() is running, because a request to quit made before the
    // loop starts has no effect and exec() would then run on.
    QTimer::singleShot(0, &context, [chosen, &context] {
        chosen->trigger();
        // Ends the loop for the rows where the item does not quit; without it exec() would never
        // return there.
        exitWhenSettled(&context, 7);
    });

    QCOMPARE(QCoreApplication::exec(), exitCode);
    // A handler that declines has still been called once, so the expected count is 1 for both 0
    // and 1 and 0 only for -1.
    QCOMPARE(handlerCalls, handler >= 0 ? 1 : 0);
}

void TestMenuBar1::editCommand_data()
{
    QTest::addColumn<QString>("control"); // "line" or "area"
    QTest::addColumn<bool>("byMenu"); // the Edit menu and the item's access key, or the shortcut
    QTest::addColumn<QString>("itemName");
    QTest::addColumn<QKeySequence>("shortcut");
    QTest::addColumn<Qt::Key>("accessKey");
    QTest::addColumn<int>("selectionStart");
    QTest::addColumn<int>("selectionLength");
    QTest::addColumn<QString>("expectedText");
    QTest::addColumn<QString>("expectedSelection");
    QTest::addColumn<QString>("expectedClipboard");

    // Each case starts from "hello world" with the clipboard holding "there". Paste replaces
    // the selection "world" once: a second paste would show "therethere". Undo takes back the
    // typed "?" only; the cursor move before it separates it from the "!" typed first.
    struct Command {
        const char *name;
        QKeySequence shortcut;
        Qt::Key accessKey;
        // A negative start, used by EditUndo alone, tells editCommand() to type two edits instead
        // of selecting. Otherwise start and length mark the selection: 6 and 5 cover "world", 3
        // and 0 only place the cursor.
        int start;
        int length;
        const char *text;
        const char *selection;
        const char *clipboard;
    };
    // EditClear removes "hello " with its space, 6 characters, and leaves "there" on the
    // clipboard; that is what sets it apart from EditCut, which puts the 5 characters it takes
    // there.
    const Command commands[] = {
        {"EditCut", QKeySequence(Qt::CTRL | Qt::Key_X), Qt::Key_T, 0, 5, " world", "", "hello"},
        {"EditCopy", QKeySequence(Qt::CTRL | Qt::Key_C), Qt::Key_C, 0, 5, "hello world", "hello",
         "hello"},
        {"EditPaste", QKeySequence(Qt::CTRL | Qt::Key_V), Qt::Key_P, 6, 5, "hello there", "",
         "there"},
        {"EditClear", QKeySequence(), Qt::Key_D, 0, 6, "world", "", "there"},
        {"EditSelectAll", QKeySequence(Qt::CTRL | Qt::Key_A), Qt::Key_A, 3, 0, "hello world",
         "hello world", "there"},
        {"EditUndo", QKeySequence(Qt::CTRL | Qt::Key_Z), Qt::Key_U, -1, 0, "hello world!", "",
         "there"},
    };
    // For each control there are 6 rows by menu and 5 by shortcut, as EditClear has none: 22 in
    // all.
    for (const char *control : {"line", "area"}) {
        for (const Command &c : commands) {
            for (const bool byMenu : {true, false}) {
                if (!byMenu && c.shortcut.isEmpty())
                    continue;
                QTest::addRow("%s %s by %s", control, c.name, byMenu ? "menu" : "shortcut")
                    << QString::fromLatin1(control) << byMenu << QString::fromLatin1(c.name)
                    << c.shortcut << c.accessKey << c.start << c.length
                    << QString::fromLatin1(c.text) << QString::fromLatin1(c.selection)
                    << QString::fromLatin1(c.clipboard);
            }
        }
    }
}

void TestMenuBar1::editCommand()
{
    QFETCH(QString, control);
    QFETCH(bool, byMenu);
    QFETCH(QString, itemName);
    QFETCH(QKeySequence, shortcut);
    QFETCH(Qt::Key, accessKey);
    QFETCH(int, selectionStart);
    QFETCH(int, selectionLength);
    QFETCH(QString, expectedText);
    QFETCH(QString, expectedSelection);
    QFETCH(QString, expectedClipboard);

    QWidget *target = nullptr;
    // The two controls share no interface for text and selection, so these functions hide the
    // difference and everything after the setup is written once.
    std::function<QString()> text;
    std::function<QString()> selection;
    std::function<void(int, int)> select;
    if (control == QLatin1String("line")) {
        auto *field = window_->add<QLineEdit>();
        field->setText(QStringLiteral("hello world"));
        target = field;
        text = [field] { return field->text(); };
        selection = [field] { return field->selectedText(); };
        select = [field](int start, int length) { field->setSelection(start, length); };
    } else {
        auto *area = window_->add<QPlainTextEdit>();
        area->setPlainText(QStringLiteral("hello world"));
        target = area;
        text = [area] { return area->toPlainText(); };
        selection = [area] { return area->textCursor().selectedText(); };
        select = [area](int start, int length) {
            QTextCursor cursor = area->textCursor();
            // The first call moves cursor and anchor together, the second leaves the anchor
            // behind. With 6 and 5 the anchor stays at 6 and the cursor goes to 11, which selects
            // "world".
            cursor.setPosition(start);
            cursor.setPosition(start + length, QTextCursor::KeepAnchor);
            area->setTextCursor(cursor);
        };
    }
    window_->add<QPushButton>(); // somewhere else the focus could go
    QVERIFY(showInFront(window_.get()));
    target->setFocus();
    QTRY_VERIFY(target->hasFocus());

    QGuiApplication::clipboard()->setText(QStringLiteral("there"));
    if (selectionStart >= 0) {
        select(selectionStart, selectionLength);
    } else {
        // Two edits: "!" typed at the end, then "?" at the start after a cursor move.
        QTest::keyClick(target, Qt::Key_End);
        QTest::keyClicks(target, QStringLiteral("!"));
        QTest::keyClick(target, Qt::Key_Home);
        QTest::keyClicks(target, QStringLiteral("?"));
        // Confirms that both edits arrived before undo is tried; otherwise a lost key press would
        // look like a fault of the command.
        QCOMPARE(text(), QStringLiteral("?hello world!"));
    }

    if (byMenu) {
        QTest::keyClick(target, Qt::Key_E, Qt::AltModifier);
        QMenu *editMenu = MenuBar1::instance().menu(QStringLiteral("EditMenu"));
        QTRY_VERIFY(editMenu->isVisible());
        // Checked first because the access key of a disabled item does nothing, and the wait for
        // the menu to close would then fail without telling why.
        QVERIFY(MenuBar1::instance().item(itemName)->isEnabled());
        // The key goes to the menu itself and without Alt, as a letter alone picks an entry once
        // the menu is open.
        QTest::keyClick(editMenu, accessKey);
        QTRY_VERIFY(!editMenu->isVisible());
    } else {
        // Both the menu item and the control know these keys, and exactly one of them may act. A
        // second undo, for example, would take the "!" away too and leave "hello world".
        QTest::keySequence(target, shortcut);
    }

    QCOMPARE(text(), expectedText);
    QCOMPARE(selection(), expectedSelection);
    QCOMPARE(QGuiApplication::clipboard()->text(), expectedClipboard);
}

void TestMenuBar1::editItemsEnabledAsTheControlAllows_data()
{
    QTest::addColumn<QString>("control"); // "line", "password", "area" or "button"
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selectionLength"); // selected from the start
    QTest::addColumn<QString>("typed");       // typed at the end before looking
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QStringList>("enabled");

    // Kept apart from names() because splitting an empty string gives a list with one empty entry,
    // not an empty list.
    const QStringList none;
    const auto names = [](const char *list) {
        return QString::fromLatin1(list).split(QLatin1Char(' '));
    };
    QTest::newRow("empty line edit, empty clipboard") << "line" << false << "" << 0 << ""
                                                      << "" << none;
    QTest::newRow("empty line edit, text on the clipboard") << "line" << false << "" << 0 << ""
                                                            << "pasted" << names("EditPaste");
    QTest::newRow("line edit with text, no selection") << "line" << false << "abc" << 0 << ""
                                                       << "" << names("EditSelectAll");
    // With 2 of 3 characters selected every item but Undo is on: setText() starts a new undo
    // history, so only typing makes EditUndo available.
    QTest::newRow("line edit with a selection")
        << "line" << false << "abc" << 2 << ""
        << "pasted" << names("EditCut EditCopy EditPaste EditClear EditSelectAll");
    QTest::newRow("line edit after typing") << "line" << false << "abc" << 0 << "d"
                                            << "" << names("EditUndo EditSelectAll");
    QTest::newRow("read-only line edit with a selection")
        << "line" << true << "abc" << 2 << ""
        << "pasted" << names("EditCopy EditSelectAll");
    // Cut and Copy are off because they would put the password on the clipboard; Delete does not,
    // so it stays on.
    QTest::newRow("password field keeps its text off the clipboard")
        << "password" << false << "secret" << 3 << ""
        << "" << names("EditClear EditSelectAll");
    QTest::newRow("text area with a selection")
        << "area" << false << "abc" << 1 << ""
        << "" << names("EditCut EditCopy EditClear EditSelectAll");
    QTest::newRow("text area after typing, text on the clipboard")
        << "area" << false << "" << 0 << "x"
        << "pasted" << names("EditUndo EditPaste EditSelectAll");
    // All 6 characters are selected, yet EditSelectAll stays on: it depends on there being text,
    // not on how much is selected. Text on the clipboard does not enable EditPaste in a read-only
    // control.
    QTest::newRow("read-only text area with a selection, like the results")
        << "area" << true << "report" << 6 << ""
        << "pasted" << names("EditCopy EditSelectAll");
    QTest::newRow("focus on a button") << "button" << false << "" << 0 << ""
                                       << "pasted" << none;
}

void TestMenuBar1::editItemsEnabledAsTheControlAllows()
{
    QFETCH(QString, control);
    QFETCH(bool, readOnly);
    QFETCH(QString, text);
    QFETCH(int, selectionLength);
    QFETCH(QString, typed);
    QFETCH(QString, clipboard);
    QFETCH(QStringList, enabled);

    QWidget *target = nullptr;
    if (control == QLatin1String("area")) {
        auto *area = window_->add<QPlainTextEdit>();
        area->setPlainText(text);
        area->setReadOnly(readOnly);
        target = area;
    } else if (control == QLatin1String("button")) {
        target = window_->add<QPushButton>();
    } else {
        auto *field = window_->add<QLineEdit>();
        field->setText(text);
        field->setReadOnly(readOnly);
        if (control == QLatin1String("password"))
            field->setEchoMode(QLineEdit::Password);
        target = field;
    }
    // Set for every kind of control, so the wait for focus below does not depend on a default
    // policy.
    target->setFocusPolicy(Qt::StrongFocus);
    QVERIFY(showInFront(window_.get()));
    target->setFocus();
    QTRY_VERIFY(target->hasFocus());

    if (!clipboard.isEmpty())
        QGuiApplication::clipboard()->setText(clipboard);
    // Typing comes before selecting, since typed text would replace a selection.
    if (!typed.isEmpty()) {
        QTest::keyClick(target, Qt::Key_End);
        QTest::keyClicks(target, typed);
    }
    if (selectionLength > 0) {
        // The other branch takes the target for a text area without checking, so rows with a
        // button must keep selectionLength at 0.
        if (auto *field = qobject_cast<QLineEdit *>(target)) {
            field->setSelection(0, selectionLength);
        } else {
            auto *area = qobject_cast<QPlainTextEdit *>(target);
            QTextCursor cursor = area->textCursor();
            cursor.setPosition(0);
            cursor.setPosition(selectionLength, QTextCursor::KeepAnchor);
            area->setTextCursor(cursor);
        }
    }

    // Without opening the menu: the shortcuts go by these states too.
    QCOMPARE(enabledEditItems(), enabled);

    // Opening the menu must not change the states, although the popup now takes the keys; the list
    // is compared again with the menu open.
    QTest::keyClick(target, Qt::Key_E, Qt::AltModifier);
    QMenu *editMenu = MenuBar1::instance().menu(QStringLiteral("EditMenu"));
    QTRY_VERIFY(editMenu->isVisible());
    QCOMPARE(enabledEditItems(), enabled);
    QTest::keyClick(editMenu, Qt::Key_Escape);
}

void TestMenuBar1::editItemsFollowSelectionAndClipboard()
{
    auto *first = window_->add<QLineEdit>();
    auto *second = window_->add<QPlainTextEdit>();
    first->setText(QStringLiteral("abc"));
    QVERIFY(showInFront(window_.get()));
    first->setFocus();
    QTRY_VERIFY(first->hasFocus());

    QVERIFY(!item("EditCopy")->isEnabled());
    // Nothing waits between a change and its check in this case: selection and clipboard changes
    // must reach the items at once.
    first->selectAll();
    QVERIFY(item("EditCopy")->isEnabled());
    QVERIFY(!item("EditPaste")->isEnabled());
    QGuiApplication::clipboard()->setText(QStringLiteral("x"));
    QVERIFY(item("EditPaste")->isEnabled());

    // The empty text area takes the focus: nothing to copy or select there.
    second->setFocus();
    QTRY_VERIFY(second->hasFocus());
    QVERIFY(!item("EditCopy")->isEnabled());
    QVERIFY(!item("EditSelectAll")->isEnabled());
    QTest::keyClicks(second, QStringLiteral("typed"));
    QVERIFY(item("EditSelectAll")->isEnabled());
    QVERIFY(item("EditUndo")->isEnabled());

    // The line edit no longer has the focus: its changes no longer count.
    first->clear();
    // If the emptied line edit were still followed, EditSelectAll would go off here. It stays on
    // because the focused text area holds "typed".
    QVERIFY(item("EditSelectAll")->isEnabled());
}

QTEST_MAIN(TestMenuBar1)
#include "tst_menu_bar1.moc"
