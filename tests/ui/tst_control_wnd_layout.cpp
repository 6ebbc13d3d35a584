// The control window as designed: the window's settings, every control's place, visibility,
// font and settings, the tab order, and what the finished window looks like.
#include "engine/text/maker_notice.h"
#include "tests/support/control_window.h"
#include "tests/support/fake_run.h"
#include "tests/support/windows.h"
#include "tests/support/worked_example.h"
#include "toolkit/qt_text.h"
#include "ui/menu/menu_bar1.h"
#include "ui/windows/control_wnd.h"

#include <QAccessible>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

using namespace Qt::StringLiterals;

namespace
{

// Zero works as a marker because a real font size is above zero, so no row of fonts_data() can
// clash with it. fonts() replaces it with the application font's own point size.
constexpr int kDefaultSize = 0; // the platform's default text size

// The positions and colours checked below count from this widget's top left corner, so the menu
// bar's height never enters into them.
QWidget *content(ControlWnd *wnd)
{
    return wnd->centralWidget();
}

// A control's place relative to the content area, whatever its parent.
QRect placeOf(ControlWnd *wnd, const QWidget *control)
{
    // mapTo() adds up the offsets through every parent in between and needs the content area to be
    // an ancestor of the control. ImageWell1 lies at (2, 2) inside Rectangle1, which itself starts
    // at (7, 10), so its place comes out as (9, 12).
    return QRect(control->mapTo(content(wnd), QPoint(0, 0)), control->size());
}

} // namespace

// Qt Test runs the private slots in turn, with init() before and cleanup() after each test and
// each row of its data. A slot ending in _data builds the table which the slot of the same name
// reads with QFETCH. Every test therefore gets a newly made window, and nothing typed, shown or
// selected in one test reaches the next.
class TestControlWndLayout final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void windowIsFixedWhiteAndTitled();
    void oneWindowForEveryRequest();
    void controls_data();
    void controls();
    void stackingFollowsCreationOrder();
    void fonts_data();
    void fonts();
    void contentAtStart();
    void fieldLimits_data();
    void fieldLimits();
    void resultsAreaSettings();
    void selectionHiddenWithoutFocus();
    void tabOrder_data();
    void tabOrder();
    void lookAfterRun();
    void accessibleNames_data();
    void accessibleNames();
    void captionsAreTheirFieldsBuddies();

private:
    // Turns null by itself when the window is destroyed, so a test may delete the window and
    // cleanup() can still delete what is held here.
    QPointer<ControlWnd> wnd_;
};

void TestControlWndLayout::init()
{
    wnd_ = ControlWnd::instance();
    // An empty function takes the place of the beep, so whatever the window signals through it has
    // no effect during the tests.
    wnd_->setBeep([] {});
    wnd_->activateWindow();
    // Focus and key presses count only in an active window. If the wait fails here, Qt Test skips
    // the test function instead of letting it fail later on a missing focus widget.
    QVERIFY(QTest::qWaitForWindowActive(wnd_));
}

void TestControlWndLayout::cleanup()
{
    // Deleting, not just hiding, is what makes the next init() start from a new window: instance()
    // hands back a hidden one unchanged.
    delete wnd_;
}

void TestControlWndLayout::windowIsFixedWhiteAndTitled()
{
    QCOMPARE(wnd_->windowTitle(), QStringLiteral("Varimond"));
    QVERIFY(wnd_->isVisible());
    QCOMPARE(content(wnd_)->size(), QSize(700, 600));

    // Not resizable: asking for another size changes nothing.
    const QSize size = wnd_->size();
    // Equal minimum and maximum sizes are what fix the window. The resize below asks for 100 by 80
    // more and is clamped back to the same size, and the content area must come through it
    // unchanged too.
    QCOMPARE(wnd_->minimumSize(), size);
    QCOMPARE(wnd_->maximumSize(), size);
    wnd_->resize(size + QSize(100, 80));
    QCOMPARE(wnd_->size(), size);
    QCOMPARE(content(wnd_)->size(), QSize(700, 600));

    const Qt::WindowFlags flags = wnd_->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowFullscreenButtonHint));

    // The menu bar above the content shows MenuBar1's menus.
    QMenuBar *bar = wnd_->menuBar();
    QVERIFY(bar->isVisible());
    QStringList menus;
    // The texts are compared with their ampersands, which set the Alt key of a menu: File and Edit
    // have one, Window has none. selectionHiddenWithoutFocus() relies on the one in Edit.
    for (QAction *action : bar->actions())
        menus << action->text();
    QCOMPARE(menus, (QStringList{u"&File"_s, u"&Edit"_s, u"Window"_s}));
    // Compares pointers: the bar must show the very menu object that MenuBar1 hands out, not
    // another with the same entries.
    QCOMPARE(bar->actions().front()->menu(), MenuBar1::instance().menu(QStringLiteral("FileMenu")));
    // The content area has to start at or below the bar's lower edge, or the bar would cover the
    // top controls.
    QVERIFY(content(wnd_)->y() >= bar->height());

    // White where no control lies: between the captions and below the results area.
    const QImage image = content(wnd_)->grab().toImage();
    // The three points avoid every rectangle in controls_data(): row 150 lies between the title,
    // which ends at 95, and the fields, which start at 185 or lower; column 20 is left of the
    // results area at 50; and (690, 590) is past the last button, which ends at (654, 588). Image
    // pixels match these layout units at a device pixel ratio of 1.
    QCOMPARE(image.pixelColor(300, 150), QColor(Qt::white));
    QCOMPARE(image.pixelColor(20, 400), QColor(Qt::white));
    QCOMPARE(image.pixelColor(690, 590), QColor(Qt::white));
}

void TestControlWndLayout::oneWindowForEveryRequest()
{
    QCOMPARE(ControlWnd::instance(), wnd_.data());
    wnd_->Hide();
    QVERIFY(!wnd_->isVisible());
    QCOMPARE(ControlWnd::instance(), wnd_.data()); // hidden is still open
    wnd_->Show();
    QVERIFY(wnd_->isVisible());

    // The delete also clears wnd_, since it is a QPointer. The next instance() then has to build a
    // new window and show it without a call to Show().
    delete wnd_;
    QPointer<ControlWnd> fresh = ControlWnd::instance();
    QVERIFY(fresh);
    QVERIFY(fresh->isVisible());
    // Hands the new window to cleanup(), which would otherwise delete nothing and leave it open
    // for the next test.
    wnd_ = fresh;
}

void TestControlWndLayout::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("tabStop");

    // The object name of the central widget, which controls() compares with the name of each
    // control's parent.
    const QString window = QStringLiteral("content");
    // name, kind, parent, left, top, width, height, visible at start, tab stop
    // clang-format off
    QTest::newRow("Rectangle1") << u"Rectangle1"_s << u"QFrame"_s << window << QRect(7, 10, 132, 132) << true << false;
    // The place is given relative to the content area although the parent is Rectangle1. The 128
    // by 128 picture leaves two pixels of the 132 by 132 rectangle free on each side, where
    // lookAfterRun() looks for the black frame.
    QTest::newRow("ImageWell1") << u"ImageWell1"_s << u"QLabel"_s << u"Rectangle1"_s << QRect(9, 12, 128, 128) << true << false;
    QTest::newRow("pFld") << u"pFld"_s << u"QLineEdit"_s << window << QRect(190, 195, 50, 22) << true << true;
    QTest::newRow("clearBtn") << u"clearBtn"_s << u"QPushButton"_s << window << QRect(300, 538, 100, 50) << true << true;
    QTest::newRow("helpBtn") << u"helpBtn"_s << u"QPushButton"_s << window << QRect(554, 538, 100, 50) << true << true;
    QTest::newRow("calcBtn") << u"calcBtn"_s << u"QPushButton"_s << window << QRect(46, 537, 125, 50) << true << true;
    QTest::newRow("RyText") << u"RyText"_s << u"QLabel"_s << window << QRect(496, 198, 70, 22) << true << false;
    QTest::newRow("RyFld") << u"RyFld"_s << u"QLineEdit"_s << window << QRect(568, 194, 80, 22) << true << true;
    // The only control hidden at the start. It still has its place and its tab stop, so both are
    // checked before it is ever shown.
    QTest::newRow("ResultsFld") << u"ResultsFld"_s << u"QPlainTextEdit"_s << window << QRect(50, 234, 600, 290) << false << true;
    QTest::newRow("Canvas1") << u"Canvas1"_s << u"QLabel"_s << window << QRect(155, 20, 515, 75) << true << false;
    // Lies over the lower part of the title: Canvas1 covers rows 20 to 94 and this label starts at
    // row 76. Being a child of Canvas1, it is clipped there, so its last row, 95, is not drawn.
    QTest::newRow("Label1") << u"Label1"_s << u"QLabel"_s << u"Canvas1"_s << QRect(155, 76, 515, 20) << true << false;
    QTest::newRow("TextField1") << u"TextField1"_s << u"QLabel"_s << window << QRect(50, 185, 139, 36) << true << false;
    // clang-format on
}

void TestControlWndLayout::controls()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QString, parent);
    QFETCH(QRect, place);
    QFETCH(bool, visible);
    QFETCH(bool, tabStop);

    // The search goes through all levels, so it also finds ImageWell1 and Label1, which are not
    // direct children of the content area.
    auto *control = wnd_->findChild<QWidget *>(name);
    QVERIFY2(control, "the window reaches the control by its name");
    // inherits() accepts subclasses as well, so a control may be a specialised version of the
    // class named in the row.
    QVERIFY(control->inherits(kind.toLatin1().constData()));
    QCOMPARE(control->parentWidget()->objectName(), parent);
    QCOMPARE(placeOf(wnd_, control), place);
    QCOMPARE(control->isVisible(), visible);
    // Tests only the Tab bit, as a focus policy may combine it with clicking or the mouse wheel.
    QCOMPARE((control->focusPolicy() & Qt::TabFocus) != 0, tabStop);
    QVERIFY(control->isEnabled());
    QVERIFY(control->toolTip().isEmpty());
}

void TestControlWndLayout::stackingFollowsCreationOrder()
{
    QStringList order;
    // Qt keeps children in the order they were added and draws later siblings over earlier ones,
    // so this list is the stacking order from back to front. Calling raise() or lower() on a
    // control would change it. ImageWell1 and Label1 are absent because they belong to other
    // controls, and children that are not widgets are passed over.
    for (QObject *child : content(wnd_)->children()) {
        if (child->isWidgetType())
            order << child->objectName();
    }
    QCOMPARE(order, (QStringList{u"Rectangle1"_s, u"pFld"_s, u"clearBtn"_s, u"helpBtn"_s,
                                 u"calcBtn"_s, u"RyText"_s, u"RyFld"_s, u"ResultsFld"_s,
                                 u"Canvas1"_s, u"TextField1"_s}));
}

void TestControlWndLayout::fonts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("bold");

    QTest::newRow("pFld") << u"pFld"_s << 12 << false;
    QTest::newRow("clearBtn") << u"clearBtn"_s << 12 << false;
    QTest::newRow("helpBtn") << u"helpBtn"_s << 12 << false;
    QTest::newRow("calcBtn") << u"calcBtn"_s << 12 << false;
    QTest::newRow("RyText bold at the default size") << u"RyText"_s << kDefaultSize << true;
    QTest::newRow("RyFld") << u"RyFld"_s << 12 << false;
    QTest::newRow("ResultsFld") << u"ResultsFld"_s << 12 << false;
    QTest::newRow("Label1 at 11") << u"Label1"_s << 11 << false;
    QTest::newRow("TextField1 bold at the default size") << u"TextField1"_s << kDefaultSize << true;
}

void TestControlWndLayout::fonts()
{
    QFETCH(QString, name);
    QFETCH(int, size);
    QFETCH(bool, bold);

    const QFont platform = QApplication::font();
    const QFont font = wnd_->findChild<QWidget *>(name)->font();
    QCOMPARE(font.family(), platform.family());
    // Sizes are compared in points. A font set in pixels reports a point size of -1 and would fail
    // the rows that ask for 11 or 12.
    QCOMPARE(font.pointSizeF(), size == kDefaultSize ? platform.pointSizeF() : qreal(size));
    QCOMPARE(font.bold(), bold);
    QCOMPARE(font.italic(), false);
}

void TestControlWndLayout::contentAtStart()
{
    QCOMPARE(wnd_->pFld()->text(), QString());
    QCOMPARE(wnd_->RyFld()->text(), QString());
    QCOMPARE(wnd_->ResultsFld()->toPlainText(), QString());
    QVERIFY(!wnd_->ResultsFld()->isVisible());
    QCOMPARE(wnd_->clearBtn()->text(), QStringLiteral("Clear"));
    QCOMPARE(wnd_->helpBtn()->text(), QStringLiteral("Information"));
    QCOMPARE(wnd_->calcBtn()->text(), QStringLiteral("Load Data"));
    // All three buttons carry the default mark at once, so each is checked rather than the one
    // that holds it.
    for (QPushButton *button : {wnd_->clearBtn(), wnd_->helpBtn(), wnd_->calcBtn()})
        QVERIFY(button->isDefault());
    // The mask drops the vertical flags, which share the same value, so a vertically centred field
    // still compares equal.
    QCOMPARE(wnd_->pFld()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    QCOMPARE(wnd_->RyFld()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    // Typing can begin at once in the number field, even though tabOrder() shows it as the last
    // stop of the round.
    QCOMPARE(QApplication::focusWidget(), wnd_->pFld());

    // The captions and the notice are plain text, never markup.
    QCOMPARE(wnd_->RyText()->text(), QStringLiteral("R-square:"));
    // A label's standard setting guesses from the text whether it is markup; a fixed plain format
    // rules that guess out.
    QCOMPARE(wnd_->RyText()->textFormat(), Qt::PlainText);
    QCOMPARE(wnd_->TextField1()->text(), QStringLiteral("Number of\nPredictor Variables:"));
    QCOMPARE(wnd_->TextField1()->textFormat(), Qt::PlainText);
    QCOMPARE(wnd_->TextField1()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    // The expected text comes from the engine's own constant, so a change to the notice needs no
    // change here.
    QCOMPARE(wnd_->Label1()->text(), varimond::toQString(varimond::kMakerNotice));
    QCOMPARE(wnd_->Label1()->textFormat(), Qt::PlainText);
    QCOMPARE(wnd_->Label1()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    QVERIFY(!wnd_->Label1()->autoFillBackground()); // the title picture shows through
    QVERIFY(wnd_->RyText()->autoFillBackground());

    // The pictures are the canvases' backdrops.
    QCOMPARE(wnd_->ImageWell1()->pixmap().size(), QSize(128, 128));
    QCOMPARE(wnd_->Canvas1()->pixmap().size(), QSize(515, 75));
}

void TestControlWndLayout::fieldLimits_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");

    QTest::newRow("pFld holds two digits") << u"pFld"_s << u"123"_s << u"12"_s;
    // The limit counts every character, not just digits: the leading zero and the point use two of
    // the six, which leaves 0.1234.
    QTest::newRow("RyFld holds six characters") << u"RyFld"_s << u"0.123456789"_s << u"0.1234"_s;
    QTest::newRow("RyFld takes a solidus") << u"RyFld"_s << u"1/2"_s << u"1/2"_s;
}

void TestControlWndLayout::fieldLimits()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, kept);

    auto *edit = wnd_->findChild<QLineEdit *>(field);
    edit->setFocus();
    // Keys are sent one at a time, as a user would type them, so that any input check on the field
    // takes part; setText() would bypass a validator.
    QTest::keyClicks(edit, typed);
    QCOMPARE(edit->text(), kept);
}

void TestControlWndLayout::resultsAreaSettings()
{
    QPlainTextEdit *area = wnd_->ResultsFld();
    // Without this setting Tab would insert a tab character in the area, and the round in
    // tabOrder() would get stuck there.
    QVERIFY(area->tabChangesFocus());
    QVERIFY(!area->isReadOnly());
    QCOMPARE(area->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // With the bar always present, the width left for text does not change with the length of the
    // report. lookAfterRun() measures the lines against that width.
    QCOMPARE(area->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QVERIFY(area->frameShape() != QFrame::NoFrame);
}

void TestControlWndLayout::selectionHiddenWithoutFocus()
{
    // The area starts hidden, and a hidden widget cannot take the focus, so it has to be shown
    // before setFocus().
    wnd_->showResults();
    wnd_->appendResults("Selected text\r\n");
    QPlainTextEdit *area = wnd_->ResultsFld();
    area->setFocus();
    area->selectAll();
    const QColor highlight = area->palette().color(QPalette::Active, QPalette::Highlight);
    // Looks for one pixel of exactly the highlight colour. The background of a selection is a flat
    // fill, so smoothed letter edges do not matter. It grabs a new picture at each call and so can
    // be asked again after every change of focus.
    const auto highlighted = [&] {
        const QImage image = area->viewport()->grab().toImage();
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixelColor(x, y) == highlight)
                    return true;
            }
        }
        return false;
    };
    QVERIFY(highlighted());

    // A menu opened over the area keeps the selection in sight: it is what Copy will take.
    QTest::keyClick(area, Qt::Key_E, Qt::AltModifier);
    QMenu *editMenu = MenuBar1::instance().menu(QStringLiteral("EditMenu"));
    // The menu opens and closes through the event loop, so both states are waited for, not read at
    // once.
    QTRY_VERIFY(editMenu->isVisible());
    // The area has lost the focus here and still shows its selection. Hiding the selection must
    // therefore depend on where the focus went, not merely on its being lost.
    QVERIFY(!area->hasFocus());
    QVERIFY(highlighted());
    QTest::keyClick(editMenu, Qt::Key_Escape);
    QTRY_VERIFY(!editMenu->isVisible());

    wnd_->pFld()->setFocus();
    // Only the drawing changes: the cursor keeps its selection while no highlighted pixel is left.
    QVERIFY(area->textCursor().hasSelection());
    QVERIFY(!highlighted());
}

void TestControlWndLayout::tabOrder_data()
{
    QTest::addColumn<bool>("resultsShown");
    QTest::addColumn<QStringList>("order");

    // The lists start with the stop after pFld, because tabOrder() sets off from there, and end
    // with pFld to prove that the round closes. A hidden results area is skipped, which makes five
    // stops instead of six.
    QTest::newRow("results hidden")
        << false << QStringList{u"clearBtn"_s, u"helpBtn"_s, u"calcBtn"_s, u"RyFld"_s, u"pFld"_s};
    QTest::newRow("results shown")
        << true << QStringList{u"clearBtn"_s, u"helpBtn"_s,    u"calcBtn"_s,
                               u"RyFld"_s,    u"ResultsFld"_s, u"pFld"_s};
}

void TestControlWndLayout::tabOrder()
{
    QFETCH(bool, resultsShown);
    QFETCH(QStringList, order);

    if (resultsShown)
        wnd_->showResults();
    wnd_->pFld()->setFocus();
    QStringList visited;
    for (int i = 0; i < order.size(); ++i) {
        // Each Tab goes to whichever widget has the focus by then. Sending them all to pFld would
        // not follow the chain.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, order);
}

// A completed run, then the picture of the window for a person to look at.
void TestControlWndLayout::lookAfterRun()
{
    varimond::testing::FakeRunServices services;
    // Sets up the file for the fake services before the click on Load Data, so the run can go
    // through without a real file dialog.
    services.choose("example.txt", varimond::testing::kExampleFile);
    wnd_->setRunServices(&services);
    QTest::keyClicks(wnd_->pFld(), QStringLiteral("4"));
    wnd_->RyFld()->setFocus();
    QTest::keyClicks(wnd_->RyFld(), QStringLiteral(".35"));
    varimond::testing::clickLoadData(wnd_);
    QVERIFY(wnd_->ResultsFld()->isVisible());

    varimond::testing::saveShot(wnd_, QStringLiteral("control-window-after-run"));

    // The frame is Rectangle1 at (7, 10), 132 pixels square: it fills columns 7, 8, 137 and 138
    // and rows 10, 11, 140 and 141. The points take both pixels of each side halfway along, at row
    // 76 or column 73.
    const QImage image = content(wnd_)->grab().toImage();
    // The picture's frame: two black pixels on every side of the 128 by 128 picture.
    for (const QPoint at : {QPoint(7, 76), QPoint(8, 76), QPoint(137, 76), QPoint(138, 76),
                            QPoint(73, 10), QPoint(73, 11), QPoint(73, 140), QPoint(73, 141)})
        QCOMPARE(image.pixelColor(at), QColor(Qt::black));

    // The notice is drawn in grey: nothing darker than (102, 102, 102) in its band, and some
    // of it that dark.
    int darkest = 255;
    // These are the rows of Label1 that can be seen: it starts at 76, and Canvas1 ends after row
    // 94. The columns run over the full width, 155 to 669.
    for (int y = 76; y < 95; ++y) {
        for (int x = 155; x < 670; ++x) {
            const QColor c = image.pixelColor(x, y);
            // Only neutral greys count, so coloured pixels in the band cannot lower the minimum.
            if (c.red() == c.green() && c.green() == c.blue())
                darkest = std::min(darkest, c.red());
        }
    }
    // At 101 the notice would be too dark, and at 140 or more too faint or not drawn at all. With
    // no grey pixel found, darkest stays at 255 and the check fails as well.
    QVERIFY2(darkest >= 102 && darkest < 140, qPrintable(QString::number(darkest)));

    // Every line of the report fits the area's width: none wraps.
    QPlainTextEdit *area = wnd_->ResultsFld();
    const QFontMetrics metrics(area->font());
    // The viewport already excludes the scroll bar and the frame; the document keeps a further
    // margin on the left and on the right.
    const qreal room = area->viewport()->width() - 2 * area->document()->documentMargin();
    for (QString line : area->toPlainText().split(u'\n')) {
        while (line.endsWith(u' ')) // trailing blanks hang past the edge without wrapping
            line.chop(1);
        QVERIFY2(metrics.horizontalAdvance(line) <= room, qPrintable(line));
    }
}

void TestControlWndLayout::accessibleNames_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");

    // The spoken name is the caption without its line break and colon. An empty description means
    // that accessibleNames() does not check one.
    QTest::newRow("pFld") << "pFld"
                          << "Number of Predictor Variables"
                          << "";
    QTest::newRow("RyFld") << "RyFld"
                           << "R-square"
                           << "";
    QTest::newRow("ResultsFld") << "ResultsFld"
                                << "Results"
                                << "";
    QTest::newRow("calcBtn") << "calcBtn"
                             << "Load Data"
                             << "";
    QTest::newRow("clearBtn") << "clearBtn"
                              << "Clear"
                              << "";
    QTest::newRow("helpBtn") << "helpBtn"
                             << "Information"
                             << "";
    // The pictures have no text to read out, so they need a name and a description of their own.
    QTest::newRow("ImageWell1")
        << "ImageWell1"
        << "Jigsaw puzzle"
        << "A square jigsaw puzzle of nine coloured pieces, one of them lifted out";
    QTest::newRow("Canvas1") << "Canvas1"
                             << "Varimond"
                             << "The program's name, Varimond, as its title";
}

// What a screen reader hears for each control.
void TestControlWndLayout::accessibleNames()
{
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(QString, description);

    auto *widget = wnd_->findChild<QWidget *>(control);
    QVERIFY(widget);
    // Asks through the interface that assistive software uses, so the test covers what is really
    // reported and not just a property of the widget. The result can be null, hence the check that
    // follows.
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), name);
    if (!description.isEmpty())
        QCOMPARE(accessible->text(QAccessible::Description), description);
}

void TestControlWndLayout::captionsAreTheirFieldsBuddies()
{
    auto *numberCaption = wnd_->findChild<QLabel *>(QStringLiteral("TextField1"));
    auto *rSquareCaption = wnd_->findChild<QLabel *>(QStringLiteral("RyText"));
    QVERIFY(numberCaption && rSquareCaption);
    // A buddy ties the caption to its field. The comparison is by pointer, so a caption tied to
    // the wrong field fails.
    QCOMPARE(numberCaption->buddy(), wnd_->pFld());
    QCOMPARE(rSquareCaption->buddy(), wnd_->RyFld());
    // Still the designed captions, with nothing taken as an access key.
    QCOMPARE(numberCaption->text(), QStringLiteral("Number of\nPredictor Variables:"));
    QCOMPARE(rSquareCaption->text(), QStringLiteral("R-square:"));
}

// Supplies main() with a QApplication. The .moc file has to be included after it because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestControlWndLayout)
#include "tst_control_wnd_layout.moc"
