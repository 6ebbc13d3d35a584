// The control window's commands: "Clear", "Information" and "Load Data" on the mouse press of
// their buttons and on nothing else, a whole Load Data run through the window, Undo after a key
// emptied the reports, and closing.
#include "tests/support/control_window.h"
#include "tests/support/fake_run.h"
#include "tests/support/modal_answer.h"
#include "tests/support/windows.h"
#include "tests/support/worked_example.h"
#include "toolkit/qt_run_services.h"
#include "toolkit/qt_text.h"
#include "ui/base/open_windows.h"
#include "ui/menu/menu_bar1.h"
#include "ui/windows/control_wnd.h"
#include "ui/windows/help_wnd.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

using namespace Qt::StringLiterals;
using varimond::testing::FakeRunServices;
using varimond::testing::kExampleFile;
using varimond::testing::MessageBoxAnswerer;

namespace
{

// The worked example's report as the results area holds it: one line break per report line.
QString exampleReport()
{
    // The line end is passed in as a bare \n, which is how toPlainText() separates lines, so the
    // result can be compared with the area's text directly.
    return varimond::toQString(varimond::testing::workedExampleReport("\n"));
}

} // namespace

class TestControlWndCommands final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void clear_data();
    void clear();
    void informationTwiceGivesOneWindow();
    void keyboardRunsNoCommand_data();
    void keyboardRunsNoCommand();
    void loadDataRunsAtThePressOnly();
    void loadDataAppendsTheReport();
    void twoRunsAccumulate();
    void parameterMessages_data();
    void parameterMessages();
    void cancelledDialogLeavesResults();
    void outOfBoundsValueStillReports();
    void namesStayPlainText();
    void selectAllCopyTakesEveryReport();
    void undoLeavesTheReport_data();
    void undoLeavesTheReport();
    void undoPutsBackTheEmptiedReports_data();
    void undoPutsBackTheEmptiedReports();
    void emptiedReportsGoWithTheNextFill_data();
    void emptiedReportsGoWithTheNextFill();
    void buttonIsNotLeftDownByAModal();
    void closingQuitsWithZero_data();
    void closingQuitsWithZero();
    void eventQuery_data();
    void eventQuery();

private:
    void typeParameters(const QString &p, const QString &rSquare);
    void pressLoadData();

    // A QPointer turns null if the window is destroyed during a test, so the delete in cleanup()
    // is then a harmless delete of null.
    QPointer<ControlWnd> wnd_;
    FakeRunServices services_;
};

void TestControlWndCommands::init()
{
    // Several tests compare the number of recorded messages and dialogs exactly, so entries left
    // by the previous row would make them fail.
    services_ = FakeRunServices();
    wnd_ = varimond::testing::controlWindowOn(services_);
    wnd_->activateWindow();
    // Keyboard focus is given to widgets of the active window, so without this wait the tests that
    // read QApplication::focusWidget() could find null or another widget.
    QVERIFY(QTest::qWaitForWindowActive(wnd_));
}

void TestControlWndCommands::cleanup()
{
    // The information window is separate from the control window and would outlive it. Left open,
    // it would break the tests that begin by expecting no helpWnd.
    qDeleteAll(openWindowsOf<helpWnd>());
    delete wnd_;
}

void TestControlWndCommands::typeParameters(const QString &p, const QString &rSquare)
{
    // setText() sends no key events, so the key filters of the two fields take no part in these
    // tests.
    wnd_->pFld()->setText(p);
    wnd_->RyFld()->setText(rSquare);
}

void TestControlWndCommands::pressLoadData()
{
    varimond::testing::clickLoadData(wnd_);
}

void TestControlWndCommands::clear_data()
{
    QTest::addColumn<bool>("afterRun");
    QTest::newRow("before any run") << false;
    QTest::newRow("after a run") << true;
}

void TestControlWndCommands::clear()
{
    QFETCH(bool, afterRun);

    typeParameters(u"4"_s, u".35"_s);
    if (afterRun) {
        services_.choose("example.txt", kExampleFile);
        pressLoadData();
        // Proves the area was shown before Clear; otherwise the check below that it is hidden
        // would pass without Clear doing anything.
        QVERIFY(wnd_->ResultsFld()->isVisible());
    }
    // Clear should move the focus to pFld, so it is first placed elsewhere to make the move
    // observable.
    wnd_->RyFld()->setFocus();

    // A press without its release: everything checked before mouseRelease() must already have
    // happened while the mouse button is held.
    QTest::mousePress(wnd_->clearBtn(), Qt::LeftButton);

    QCOMPARE(wnd_->pFld()->text(), QString());
    QCOMPARE(wnd_->RyFld()->text(), QString());
    QCOMPARE(wnd_->ResultsFld()->toPlainText(), QString());
    QVERIFY(!wnd_->ResultsFld()->isVisible());
    QCOMPARE(QApplication::focusWidget(), wnd_->pFld());
    QVERIFY(!wnd_->clearBtn()->isDown());
    QTest::mouseRelease(wnd_->clearBtn(), Qt::LeftButton);
}

void TestControlWndCommands::informationTwiceGivesOneWindow()
{
    typeParameters(u"4"_s, u".35"_s);
    QVERIFY(openWindowsOf<helpWnd>().isEmpty());

    QTest::mouseClick(wnd_->helpBtn(), Qt::LeftButton);
    QCOMPARE(openWindowsOf<helpWnd>().size(), 1);
    // Held by QPointer so that, if the second click replaced the window instead of reusing it,
    // this would become null and the comparison below would fail rather than compare a dangling
    // address.
    QPointer<helpWnd> first = openWindowsOf<helpWnd>().front();
    QVERIFY(first->isVisible());

    // Hidden, not deleted: the next click has to find this same object and show it again.
    first->hide();
    QTest::mouseClick(wnd_->helpBtn(), Qt::LeftButton);
    QCOMPARE(openWindowsOf<helpWnd>().size(), 1);
    QCOMPARE(openWindowsOf<helpWnd>().front(), first.data());
    QVERIFY(first->isVisible());

    // The control window and its fields do not change.
    QCOMPARE(wnd_->pFld()->text(), u"4"_s);
    QCOMPARE(wnd_->RyFld()->text(), u".35"_s);
}

void TestControlWndCommands::keyboardRunsNoCommand_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");

    // Three buttons with three keys give nine rows. Space is the key that normally presses a
    // focused button, while Return and Enter, two different key codes, normally press a default
    // one.
    for (const char *button : {"clearBtn", "helpBtn", "calcBtn"}) {
        const QString name = QString::fromLatin1(button);
        QTest::addRow("%s: space", button) << name << int(Qt::Key_Space);
        QTest::addRow("%s: return", button) << name << int(Qt::Key_Return);
        QTest::addRow("%s: enter", button) << name << int(Qt::Key_Enter);
    }
}

// All three buttons carry the default flag, yet neither a focused button nor the default
// button runs anything from the keyboard.
void TestControlWndCommands::keyboardRunsNoCommand()
{
    QFETCH(QString, button);
    QFETCH(int, key);

    typeParameters(u"4"_s, u".35"_s);
    // Valid parameters and a ready file mean that a Load Data started by mistake would get as far
    // as the dialog and leave a record there.
    services_.choose("example.txt", kExampleFile);
    wnd_->showResults();
    // Gives the results area some text, so that an unwanted Clear would show as well.
    wnd_->appendResults("Earlier report");
    // The row's text is the button's object name. Renaming the object in the window makes
    // findChild() return null here.
    auto *focused = wnd_->findChild<QPushButton *>(button);
    focused->setFocus();

    QTest::keyClick(focused, Qt::Key(key));
    QTest::keyClick(wnd_, Qt::Key(key)); // to the window, where a default button would take it

    QVERIFY(services_.dialogFileTypes.empty()); // no Load Data
    QVERIFY(services_.messages.empty());
    QVERIFY(openWindowsOf<helpWnd>().isEmpty()); // no Information
    QCOMPARE(wnd_->pFld()->text(), u"4"_s);      // no Clear
    QCOMPARE(wnd_->RyFld()->text(), u".35"_s);
    QCOMPARE(wnd_->ResultsFld()->toPlainText(), u"Earlier report"_s);
    QVERIFY(wnd_->ResultsFld()->isVisible());
}

// The run starts when the button goes down, before it is released, and the release adds none.
void TestControlWndCommands::loadDataRunsAtThePressOnly()
{
    typeParameters(u"4"_s, u".35"_s);
    services_.choose("example.txt", kExampleFile);

    QTest::mousePress(wnd_->calcBtn(), Qt::LeftButton);
    // Counted before the release, so this one dialog can come from the press alone; the same count
    // after the release shows that no second run followed.
    QCOMPARE(services_.dialogFileTypes.size(), std::size_t(1));
    QCOMPARE(services_.dialogFileTypes.front(), std::string("text/plain"));
    QTest::mouseRelease(wnd_->calcBtn(), Qt::LeftButton);
    QCOMPARE(services_.dialogFileTypes.size(), std::size_t(1));

    // A right-button press is no press on the button.
    QTest::mouseClick(wnd_->calcBtn(), Qt::RightButton);
    QCOMPARE(services_.dialogFileTypes.size(), std::size_t(1));
}

void TestControlWndCommands::loadDataAppendsTheReport()
{
    typeParameters(u"4"_s, u".35"_s);
    services_.choose("example.txt", kExampleFile);

    pressLoadData();

    QVERIFY(services_.messages.empty());
    QVERIFY(wnd_->ResultsFld()->isVisible());
    QCOMPARE(wnd_->ResultsFld()->toPlainText(), exampleReport());
    // Independent of the comparison above: it would still fail if the expected text itself came to
    // hold a carriage return.
    QVERIFY(!wnd_->ResultsFld()->toPlainText().contains(u'\r'));
    QCOMPARE(wnd_->ResultsFld()->document()->blockCount(), 17); // 16 lines and the empty end
}

void TestControlWndCommands::twoRunsAccumulate()
{
    typeParameters(u"4"_s, u".35"_s);
    services_.choose("example.txt", kExampleFile);

    pressLoadData();
    pressLoadData();

    QPlainTextEdit *area = wnd_->ResultsFld();
    QCOMPARE(area->toPlainText(), exampleReport() + exampleReport());
    // The newer report is brought into view: its first line at the top of the area.
    const QTextBlock top = area->cursorForPosition(QPoint(0, 0)).block();
    // Blocks count from 0. The first report fills blocks 0 to 15 and leaves an empty block 16,
    // which takes the first line of the second report.
    QCOMPARE(top.blockNumber(), 16);
    QVERIFY(top.text().startsWith(u"Date: "_s));
}

void TestControlWndCommands::parameterMessages_data()
{
    QTest::addColumn<QString>("p");
    QTest::addColumn<QString>("rSquare");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");

    // With both fields empty only the predictor message is expected, which fixes the order of the
    // checks: pFld before RyFld.
    QTest::newRow("both empty") << QString() << QString()
                                << u"Please enter the number of predictor variables (2-99).\r\n"_s
                                << u"pFld"_s;
    // 1 lies just below the lower limit of 2. An unusable value has its own wording, different
    // from that for an empty field.
    QTest::newRow("one predictor")
        << u"1"_s << u".35"_s << u"Please enter a valid number of predictor variables (2-99).\r\n"_s
        << u"pFld"_s;
    QTest::newRow("R-square empty")
        << u"4"_s << QString()
        << u"Please enter the R-square value of the regression model (.01-.99).\r\n"_s
        << u"RyFld"_s;
    // 1 lies just above the upper limit of .99.
    QTest::newRow("R-square of 1")
        << u"4"_s << u"1"_s
        << u"Please enter a valid R-square value for the regression model (.01-.99).\r\n"_s
        << u"RyFld"_s;
}

// A refused parameter: its message, the focus in the offending field, no dialog, and the
// results area exactly as it was.
void TestControlWndCommands::parameterMessages()
{
    QFETCH(QString, p);
    QFETCH(QString, rSquare);
    QFETCH(QString, message);
    QFETCH(QString, focus);

    typeParameters(p, rSquare);
    // The file is ready although no dialog is expected, so a run that went past the refused
    // parameter would fill the results area and be noticed.
    services_.choose("example.txt", kExampleFile);

    pressLoadData();

    QCOMPARE(services_.messages.size(), std::size_t(1));
    QCOMPARE(varimond::toQString(services_.messages.front()), message);
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    QVERIFY(services_.dialogFileTypes.empty());
    // A new window starts with the area hidden and empty, so unchanged means still hidden and
    // still empty.
    QVERIFY(!wnd_->ResultsFld()->isVisible());
    QCOMPARE(wnd_->ResultsFld()->toPlainText(), QString());
}

void TestControlWndCommands::cancelledDialogLeavesResults()
{
    typeParameters(u"4"_s, u".35"_s);
    services_.choose("example.txt", kExampleFile);
    pressLoadData();
    // An empty choice makes the next dialog answer as if the user had cancelled it.
    services_.choice.reset();

    pressLoadData();

    // The second dialog has to be counted: had the second run stopped before it, the unchanged
    // results would say nothing about cancelling.
    QCOMPARE(services_.dialogFileTypes.size(), std::size_t(2));
    QVERIFY(services_.messages.empty());
    QVERIFY(wnd_->ResultsFld()->isVisible());
    QCOMPARE(wnd_->ResultsFld()->toPlainText(), exampleReport());
}

void TestControlWndCommands::outOfBoundsValueStillReports()
{
    typeParameters(u"2"_s, u".5"_s);
    // The first line's beta of 1.2 is out of bounds while its r of .3 is not. The ten-letter name
    // also shows the cut in the message, which keeps eight letters: "Vocabula".
    services_.choose("bad.txt", "Vocabulary\t1.2\t.3\nX2\t.1\t.2\n");
    // Starts the focus away from pFld, so finding it there afterwards shows that the run moved it.
    wnd_->RyFld()->setFocus();

    pressLoadData();

    QCOMPARE(services_.messages.size(), std::size_t(1));
    QCOMPARE(varimond::toQString(services_.messages.front()),
             u"Out of bounds value of 1.2 for beta in predictor Vocabula"_s);
    QCOMPARE(QApplication::focusWidget(), wnd_->pFld());
    // Unlike a refused parameter, a bad value in the file does not stop the run: the report is
    // still written, with a notice in it.
    QVERIFY(wnd_->ResultsFld()->isVisible());
    QVERIFY(wnd_->ResultsFld()->toPlainText().contains(
        u"\n[Out of bounds data. Results invalid.]\n\n  "_s));
}

// Names read from the file are shown as they are, never taken as markup.
void TestControlWndCommands::namesStayPlainText()
{
    typeParameters(u"2"_s, u".5"_s);
    services_.choose("markup.txt", "<b>X</b>\t.1\t.2\n<h1>\t.3\t.4\n");

    pressLoadData();

    const QStringList lines = wnd_->ResultsFld()->toPlainText().split(u'\n');
    // QList::at() asserts on an index outside the list, so a report that is too short fails here
    // instead of aborting the program.
    QVERIFY(lines.size() > 7);
    QCOMPARE(lines.at(6),
             u"<b>X</b>             +.100           +.200            +.040               "_s);
    QCOMPARE(lines.at(7),
             u"<h1>                 +.300           +.400            +.240               "_s);
}

void TestControlWndCommands::selectAllCopyTakesEveryReport()
{
    typeParameters(u"4"_s, u".35"_s);
    services_.choose("example.txt", kExampleFile);
    pressLoadData();
    pressLoadData();
    // Emptied first, so the text found at the end can come from this copy and not from an earlier
    // one.
    QGuiApplication::clipboard()->clear();

    QPlainTextEdit *area = wnd_->ResultsFld();
    area->setFocus();
    QTest::keyClick(area, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(area, Qt::Key_C, Qt::ControlModifier);

    QCOMPARE(QGuiApplication::clipboard()->text(), exampleReport() + exampleReport());
}

void TestControlWndCommands::undoLeavesTheReport_data()
{
    QTest::addColumn<bool>("byMenu");
    QTest::newRow("Ctrl+Z") << false;
    QTest::newRow("Edit, Undo") << true;
}

// The report is not an edit of the user's: Undo does not take it away, while what the user types
// afterwards still undoes.
void TestControlWndCommands::undoLeavesTheReport()
{
    QFETCH(bool, byMenu);

    typeParameters(u"4"_s, u".35"_s);
    services_.choose("example.txt", kExampleFile);
    pressLoadData();
    QPlainTextEdit *area = wnd_->ResultsFld();
    area->setFocus();
    // Waits for the focus instead of testing it once. The menu item is triggered without being
    // told a field, so the area has to hold the focus first.
    QTRY_COMPARE(QApplication::focusWidget(), area);
    const auto undo = [&] {
        if (byMenu)
            MenuBar1::instance().item(u"EditUndo"_s)->trigger();
        else
            QTest::keyClick(area, Qt::Key_Z, Qt::ControlModifier);
    };

    // Nothing has been typed yet, so an undo at this point would take away the report if its
    // insertion had been recorded as an edit.
    undo();
    QCOMPARE(area->toPlainText(), exampleReport());

    area->moveCursor(QTextCursor::End);
    QTest::keyClick(area, Qt::Key_X);
    QCOMPARE(area->toPlainText(), exampleReport() + u"x"_s);
    undo();
    QCOMPARE(area->toPlainText(), exampleReport());
    // One undo more than there are typed edits: typing after the report must not make the report
    // itself undoable.
    undo();
    QCOMPARE(area->toPlainText(), exampleReport());
}

void TestControlWndCommands::undoPutsBackTheEmptiedReports_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("byMenu");
    QTest::addColumn<QString>("fieldAfterUndo");
    // Tab moves the focus on to "Clear", where Ctrl+Z reaches the menu item; a digit stays in the
    // field, which leaves the shortcut to the item while there are reports to put back.
    QTest::newRow("tab in pFld, Ctrl+Z")
        << u"pFld"_s << int(Qt::Key_Tab) << u"\t"_s << false << u"4"_s;
    QTest::newRow("tab in pFld, Edit, Undo")
        << u"pFld"_s << int(Qt::Key_Tab) << u"\t"_s << true << u"4"_s;
    QTest::newRow("digit in pFld, Ctrl+Z")
        << u"pFld"_s << int(Qt::Key_5) << u"5"_s << false << u"45"_s;
    QTest::newRow("refused letter in RyFld, Ctrl+Z")
        << u"RyFld"_s << int(Qt::Key_A) << u"a"_s << false << u".35"_s;
    QTest::newRow("full stop in RyFld, Edit, Undo")
        << u"RyFld"_s << int(Qt::Key_Period) << u"."_s << true << u".35."_s;
}

// A key in a parameter field empties the results area as before; Undo puts the reports back,
// character for character, and then undoes in the field as usual.
void TestControlWndCommands::undoPutsBackTheEmptiedReports()
{
    QFETCH(QString, field);
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(bool, byMenu);
    QFETCH(QString, fieldAfterUndo);

    typeParameters(u"4"_s, u".35"_s);
    services_.choose("example.txt", kExampleFile);
    pressLoadData();
    pressLoadData();
    QPlainTextEdit *area = wnd_->ResultsFld();
    const QString reports = area->toPlainText();
    QCOMPARE(reports, exampleReport() + exampleReport());
    QAction *undo = MenuBar1::instance().item(u"EditUndo"_s);

    QLineEdit *typedIn = field == "pFld"_L1 ? wnd_->pFld() : wnd_->RyFld();
    typedIn->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), typedIn);
    typedIn->end(false);
    QTest::keyClick(typedIn, Qt::Key(key), Qt::NoModifier);
    QCOMPARE(area->toPlainText(), QString()); // emptied, as designed
    QVERIFY(area->isVisible());
    MenuBar1::instance().updateEnabling();
    QVERIFY(undo->isEnabled());
    if (key == Qt::Key_Tab && byMenu) {
        QMenu *edit = MenuBar1::instance().menu(u"EditMenu"_s);
        edit->popup(wnd_->mapToGlobal(QPoint(60, 20)));
        QVERIFY(QTest::qWaitForWindowExposed(edit));
        varimond::testing::saveShot(edit, u"control-window-edit-menu-after-tab"_s);
        edit->hide();
    }

    if (byMenu)
        undo->trigger();
    else
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(area->toPlainText(), reports);
    QCOMPARE(typedIn->text(), fieldAfterUndo); // the reports first, the field untouched
    QVERIFY(area->isVisible());

    // Nothing more to put back: Undo is the field's again, and a second one changes no report.
    if (byMenu)
        undo->trigger();
    else
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(area->toPlainText(), reports);
}

void TestControlWndCommands::emptiedReportsGoWithTheNextFill_data()
{
    QTest::addColumn<QString>("then");
    QTest::newRow("another run") << u"run"_s;
    QTest::newRow("Clear") << u"clear"_s;
    QTest::newRow("typing in the results area") << u"typing"_s;
}

// Undo never takes away what came after the emptying: a new report, a Clear or what the user
// typed into the area ends what it could put back.
void TestControlWndCommands::emptiedReportsGoWithTheNextFill()
{
    QFETCH(QString, then);
    typeParameters(u"4"_s, u".35"_s);
    services_.choose("example.txt", kExampleFile);
    pressLoadData();
    QPlainTextEdit *area = wnd_->ResultsFld();
    wnd_->pFld()->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), wnd_->pFld());
    QTest::keyClick(wnd_->pFld(), Qt::Key_Tab);
    QCOMPARE(area->toPlainText(), QString());

    QString expected;
    if (then == "run"_L1) {
        services_.choose("example.txt", kExampleFile);
        pressLoadData();
        expected = exampleReport();
    } else if (then == "clear"_L1) {
        varimond::testing::clickClear(wnd_);
    } else {
        area->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), area);
        QTest::keyClick(area, Qt::Key_X);
        expected = u"x"_s;
    }
    QCOMPARE(area->toPlainText(), expected);
    MenuBar1::instance().item(u"EditUndo"_s)->trigger();
    QCOMPARE(area->toPlainText(), then == "typing"_L1 ? QString() : expected);
}

// With the real message box: after the box is dismissed the button is not drawn down, and the
// next press runs the command again at once.
void TestControlWndCommands::buttonIsNotLeftDownByAModal()
{
    // Replaces the fake given in init(), so a real modal box opens. Both fields are empty, so the
    // press ends at the predictor message and no file dialog appears.
    varimond::QtRunServices real(wnd_);
    wnd_->setRunServices(&real);
    // The press below does not return while the box is open, so whatever closes the box must be in
    // place beforehand.
    MessageBoxAnswerer dismisser;

    QTest::mousePress(wnd_->calcBtn(), Qt::LeftButton);
    QCOMPARE(dismisser.seen.size(), 1);
    // The box opened between the press and the release, when a push button is normally drawn down.
    QVERIFY(!wnd_->calcBtn()->isDown());
    QTest::mouseRelease(wnd_->calcBtn(), Qt::LeftButton);

    QTest::mouseClick(wnd_->calcBtn(), Qt::LeftButton);
    QCOMPARE(dismisser.seen.size(), 2);
    QVERIFY(!wnd_->calcBtn()->isDown());
    // Compares the beginning of the text, so the line break that ends the message plays no part.
    QVERIFY(dismisser.seen.front().text.startsWith(
        u"Please enter the number of predictor variables (2-99)."_s));
}

void TestControlWndCommands::closingQuitsWithZero_data()
{
    QTest::addColumn<bool>("withInformation");
    QTest::newRow("alone") << false;
    QTest::newRow("information window open") << true;
}

void TestControlWndCommands::closingQuitsWithZero()
{
    QFETCH(bool, withInformation);

    // Only the window's own handler may end the loop, not the last window closing.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    if (withInformation)
        QTest::mouseClick(wnd_->helpBtn(), Qt::LeftButton);
    // The close is queued so that it happens inside exec(); a request to quit made before the loop
    // starts would have no effect on it.
    QTimer::singleShot(0, wnd_, [this] { wnd_->close(); });
    QTimer guard;
    guard.setSingleShot(true);
    // If closing does not end the loop, this ends it after five seconds with status 1, turning a
    // hang into a failed comparison.
    connect(&guard, &QTimer::timeout, this, [] { QCoreApplication::exit(1); });
    guard.start(5000);

    const int status = QCoreApplication::exec();

    guard.stop();
    // The setting belongs to the whole application. It is restored before QCOMPARE, which returns
    // from the function at once when it fails.
    QGuiApplication::setQuitOnLastWindowClosed(true);
    QCOMPARE(status, 0);
}

void TestControlWndCommands::eventQuery_data()
{
    QTest::addColumn<QString>("event");
    QTest::addColumn<bool>("implemented");

    QTest::newRow("Close") << u"Close"_s << true;
    for (const char *event :
         {"Open", "KeyDown", "MouseDown", "Paint", "Activate", "Resized", "Moved", "Deactivate"})
        QTest::newRow(event) << QString::fromLatin1(event) << false;
}

void TestControlWndCommands::eventQuery()
{
    QFETCH(QString, event);
    QFETCH(bool, implemented);
    // The question is put to the class by event name, so the answer does not depend on the state
    // of wnd_.
    QCOMPARE(ControlWnd::IsEventImplemented(event), implemented);
}

QTEST_MAIN(TestControlWndCommands)
#include "tst_control_wnd_commands.moc"
