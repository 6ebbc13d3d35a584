// The information window: its designed attributes, the help text and its bold heading, the
// shared instance, and the text area's behaviour under the keyboard and the Edit menu.
#include "engine/text/maker_notice.h"
#include "tests/support/windows.h"
#include "ui/base/open_windows.h"
#include "ui/menu/menu_bar1.h"
#include "ui/windows/control_wnd.h"
#include "ui/windows/help_text.h"
#include "ui/windows/help_wnd.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>

#include <utility>

namespace
{

const QString kCrLf = QStringLiteral("\r\n");
const QChar kEnDash(0x2013);

QString helpText()
{
    return QString::fromUtf8(varimond::kHelpText);
}

QStringList helpLines()
{
    return helpText().split(kCrLf);
}

// Every run of text with its weight, block by block; the line ends are not fragments.
struct Run {
    int block;
    QString text;
    bool bold;
};

QList<Run> runsOf(const QTextDocument *document)
{
    QList<Run> runs;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            runs.append({block.blockNumber(), fragment.text(),
                         fragment.charFormat().fontWeight() >= QFont::Bold});
        }
    }
    return runs;
}

// The area's frame as painted: its outer band, the rest blanked out.
QImage frameOf(QWidget *area)
{
    QImage image = area->grab().toImage();
    image.setDevicePixelRatio(1);
    constexpr int kBand = 2;
    const QRect inside = image.rect().adjusted(kBand, kBand, -kBand, -kBand);
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            image.setPixel(x, y, 0);
    }
    return image;
}

// The frame of an area when it has the focus and when another window has it.
std::pair<QImage, QImage> framesWithAndWithoutFocus(QWidget *window, QWidget *area)
{
    window->activateWindow();
    area->setFocus();
    if (!QTest::qWaitForWindowActive(window) || !area->hasFocus())
        return {};
    varimond::testing::saveShot(window, QLatin1String(window->metaObject()->className()) +
                                            QStringLiteral("-focused"));
    const QImage focused = frameOf(area);
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    if (!QTest::qWaitForWindowActive(&elsewhere) || area->hasFocus())
        return {};
    return {focused, frameOf(area)};
}

void closeAll()
{
    for (helpWnd *help : openWindowsOf<helpWnd>())
        help->close();
    QTRY_VERIFY(openWindowsOf<helpWnd>().isEmpty());
}

} // namespace

class TestHelpWnd final : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void textHasItsDesignedShape();
    void exampleLines_data();
    void exampleLines();
    void textEndsWithTheNotice();

    void windowHasItsDesignedAttributes();
    void textAreaKeepsItsPlaceWhenResized();
    void headingAloneIsBold();
    void exampleTableLinesUp();
    void oneWindowForTwoRequests();
    void newWindowAfterCloseHasTheOriginalText();
    void controlItemBringsTheControlWindowForward();
    void minimisedWindowComesBack_data();
    void minimisedWindowComesBack();
    void textAreaHasAnAccessibleName();
    void tabKeyInsertsNoTab();
    void selectionHiddenWithoutFocus();
    void focusRingOnTheHelpTextAlone();
    void pastedMarkupStaysText();
    void cutAndPasteThroughTheEditMenu();
    void looksRight();
};

void TestHelpWnd::cleanup()
{
    closeAll();
}

void TestHelpWnd::textHasItsDesignedShape()
{
    const QString text = helpText();
    const QStringList lines = helpLines();
    QCOMPARE(lines.size(), 65);
    QVERIFY(!text.endsWith(kCrLf));
    // Every line end is CR LF: no lone CR or LF.
    QCOMPARE(text.count(QLatin1Char('\r')), 64);
    QCOMPARE(text.count(QLatin1Char('\n')), 64);
    QVERIFY2(text.size() > 13480 && text.size() <= 13860, qPrintable(QString::number(text.size())));
    QCOMPARE(text.count(QLatin1Char('\t')), 42);

    QCOMPARE(lines.first(), QStringLiteral("Varimond"));
    QCOMPARE(lines.at(1), QString());
    QCOMPARE(lines.indexOf(QStringLiteral("Input")), 8);

    // The rules: three of 42 en dashes around the results and one of 80 above the notice.
    QList<int> rules;
    for (int i = 0; i < lines.size(); ++i) {
        if (!lines.at(i).isEmpty() && lines.at(i).count(kEnDash) == lines.at(i).size())
            rules << lines.at(i).size();
    }
    QCOMPARE(rules, (QList<int>{42, 42, 42, 80}));

    // The tabs are all in the example: from the first data line to the last result row.
    for (int i = 0; i < lines.size(); ++i) {
        if (i < 14 || i > 26)
            QVERIFY2(!lines.at(i).contains(QLatin1Char('\t')), qPrintable(lines.at(i)));
    }

    // The five references in order of first author, each followed by an empty line.
    const QStringList authors = {
        QStringLiteral("Budescu, D. V. (1993)."), QStringLiteral("Lee, Y.-S. (1971)."),
        QStringLiteral("Pratt, J. W. (1987)."),
        QStringLiteral("Thomas, D. R., Hughes, E., & Zumbo, B. D. (1998)."),
        QStringLiteral("Thomas, D. R., Zhu, P., & Decady, Y. J. (2007).")};
    for (int i = 0; i < authors.size(); ++i) {
        QVERIFY2(lines.at(49 + 2 * i).startsWith(authors.at(i)), qPrintable(lines.at(49 + 2 * i)));
        QCOMPARE(lines.at(50 + 2 * i), QString());
    }
    QCOMPARE(lines.at(47), QString()); // two empty lines before the references
    QCOMPARE(lines.at(48), QString());

    // After reading the example: the check of the R-square, negative values, the analysis window.
    QCOMPARE(lines.at(31), QString());
    QVERIFY(lines.at(32).startsWith(QStringLiteral("Varimond checks whether the R-square")));
    QCOMPARE(lines.at(33), QString());
    QVERIFY(lines.at(34).startsWith(QStringLiteral("A negative Pratt value")));
    QVERIFY(lines.at(34).contains(QStringLiteral("Thomas, Hughes and Zumbo (1998)")));
    QCOMPARE(lines.at(35), QString());
    QVERIFY(
        lines.at(36).startsWith(QStringLiteral("The analysis window, opened with \"Analysis\"")));

    // Then correlation matrices: reading them, dominance weights, the intervals.
    QCOMPARE(lines.at(37), QString());
    QVERIFY(
        lines.at(38).startsWith(QStringLiteral("Varimond also reanalyses a correlation matrix")));
    QVERIFY(lines.at(38).contains(QStringLiteral("\"Paste Correlation Matrix\"")));
    QCOMPARE(lines.at(39), QString());
    QVERIFY(lines.at(40).contains(QStringLiteral("general dominance weight (Budescu, 1993)")));
    QCOMPARE(lines.at(41), QString());
    QVERIFY(lines.at(42).startsWith(QStringLiteral("With the dominance weights come")));
    QVERIFY(lines.at(42).contains(QStringLiteral("(Azen and Budescu, 2003)")));
    QCOMPARE(lines.at(43), QString());
    QVERIFY(lines.at(44).startsWith(QStringLiteral("Given n, Varimond adds 95% confidence")));
    // Significance is read from a difference, never from a weight's own interval.
    QCOMPARE(lines.at(45), QString());
    QVERIFY(lines.at(46).contains(QStringLiteral("read from the interval of their difference")));
    QVERIFY(lines.at(46).contains(QStringLiteral("never below 0")));
}

void TestHelpWnd::exampleLines_data()
{
    QTest::addColumn<int>("line"); // counted from 1
    QTest::addColumn<QString>("expected");

    const QString rule(42, kEnDash);
    QTest::newRow("predictors") << 13 << "Number of predictor variables = 4";
    QTest::newRow("R-square") << 14 << "R-square of model = .35";
    QTest::newRow("data X1") << 15 << "X1\t.18\t.25";
    QTest::newRow("data X2") << 16 << "X2\t.22\t.22";
    QTest::newRow("data X3") << 17 << "X3\t.14\t.18";
    QTest::newRow("data X4") << 18 << "X4\t.48\t.47";
    QTest::newRow("empty before results") << 19 << "";
    QTest::newRow("results") << 20 << "Results:";
    QTest::newRow("top rule") << 21 << rule;
    QTest::newRow("head") << 22 << "Model\t\tbeta\t\tr\t\tPratt";
    QTest::newRow("rule under head") << 23 << rule;
    // .18 x .25 / .35 = .1286; .22 x .22 / .35 = .1383; .14 x .18 / .35 = .072;
    // .48 x .47 / .35 = .6446
    QTest::newRow("row X1") << 24 << "X1\t\t\t.18\t\t.25\t\t.129";
    QTest::newRow("row X2") << 25 << "X2\t\t\t.22\t\t.22\t\t.138";
    QTest::newRow("row X3") << 26 << "X3\t\t\t.14\t\t.18\t\t.072";
    QTest::newRow("row X4") << 27 << "X4\t\t\t.48\t\t.47\t\t.645";
    QTest::newRow("bottom rule") << 28 << rule;
    QTest::newRow("footer") << 29 << " R-sq = 0.35     Average importance = .250";
    QTest::newRow("empty after footer") << 30 << "";
}

void TestHelpWnd::exampleLines()
{
    QFETCH(int, line);
    QFETCH(QString, expected);
    QCOMPARE(helpLines().at(line - 1), expected);
}

void TestHelpWnd::textEndsWithTheNotice()
{
    const QStringList lines = helpLines();
    QCOMPARE(lines.at(59), QString(80, kEnDash));
    QVERIFY(lines.at(60).startsWith(QString::fromUtf8(varimond::kMakerNotice)));
    QVERIFY(lines.at(60).contains(QStringLiteral("MIT License")));
    QCOMPARE(lines.at(61), QString());
    QVERIFY(lines.at(62).startsWith(QStringLiteral("To cite Varimond:")));
    QCOMPARE(lines.at(63), QString());
    QVERIFY(lines.at(64).contains(QStringLiteral("without warranty")));
    QVERIFY(lines.at(64).endsWith(QStringLiteral("its use.")));

    // What the area holds ends with the disclaimer too, nothing appended.
    helpWnd *help = helpWnd::instance();
    const QString shown = help->EditField1()->toPlainText();
    QVERIFY(shown.endsWith(lines.last()));
    QVERIFY(!shown.contains(QStringLiteral("Error message")));
    QCOMPARE(help->EditField1()->document()->blockCount(), 65);
}

void TestHelpWnd::windowHasItsDesignedAttributes()
{
    helpWnd *help = helpWnd::instance();
    QVERIFY(help->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(help));
    QCOMPARE(help->windowTitle(), QStringLiteral("Info"));

    QWidget *content = help->centralWidget();
    QCOMPARE(content->size(), QSize(550, 500));
    const int bar = help->menuWidget()->height();
    QCOMPARE(help->minimumSize(), QSize(64, 64 + bar));
    QCOMPARE(help->maximumSize(), QSize(32000, 32000 + bar));

    const Qt::WindowFlags flags = help->windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(!(flags & Qt::WindowFullscreenButtonHint));
    QVERIFY(help->testAttribute(Qt::WA_DeleteOnClose));

    // Centred on the screen (no other window is in front here).
    const QRect screen = help->screen()->availableGeometry();
    QVERIFY(qAbs(help->geometry().center().x() - screen.center().x()) <= 1);
    QVERIFY(qAbs(help->geometry().center().y() - screen.center().y()) <= 1);

    // The shared menu bar with its three menus.
    auto *menus = qobject_cast<QMenuBar *>(help->menuWidget());
    QVERIFY(menus);
    QCOMPARE(menus->actions().size(), 3);
    QCOMPARE(menus->actions().at(1)->menu(), MenuBar1::instance().menu(QStringLiteral("EditMenu")));

    QTextEdit *area = help->EditField1();
    QCOMPARE(area->objectName(), QStringLiteral("EditField1"));
    QCOMPARE(help->findChild<QTextEdit *>(QStringLiteral("EditField1")), area);
    QCOMPARE(area->geometry(), QRect(-1, -1, 551, 498));
    QCOMPARE(area->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(area->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QVERIFY(!area->isReadOnly());
    QVERIFY(area->tabChangesFocus());
    QVERIFY(!area->acceptRichText());
    QCOMPARE(area->palette().color(QPalette::Base), QColor(Qt::white));
    QCOMPARE(area->palette().color(QPalette::Text), QColor(Qt::black));
    // "System" at the default size: the platform's user-interface font as it comes.
    QCOMPARE(area->font(), QApplication::font());
    QCOMPARE(area->document()->defaultFont().pointSizeF(), QApplication::font().pointSizeF());

    QVERIFY(QTest::qWaitForWindowActive(help));
    QCOMPARE(QApplication::focusWidget(), area);
    QCOMPARE(help->hasMenuHandler(QStringLiteral("InfoItem")), false);
    QCOMPARE(help->hasMenuHandler(QStringLiteral("FileQuit")), false);
}

void TestHelpWnd::textAreaKeepsItsPlaceWhenResized()
{
    helpWnd *help = helpWnd::instance();
    QVERIFY(QTest::qWaitForWindowExposed(help));
    QTextEdit *area = help->EditField1();

    help->resize(help->size() + QSize(300, 200));
    QTRY_COMPARE(help->centralWidget()->size(), QSize(850, 700));
    QCOMPARE(area->geometry(), QRect(-1, -1, 551, 498));

    help->resize(help->size() - QSize(600, 500));
    QTRY_COMPARE(help->centralWidget()->size(), QSize(250, 200));
    QCOMPARE(area->geometry(), QRect(-1, -1, 551, 498));
    QVERIFY(area->verticalScrollBar()->isVisible());
}

void TestHelpWnd::headingAloneIsBold()
{
    helpWnd *help = helpWnd::instance();
    const QList<Run> runs = runsOf(help->EditField1()->document());
    QVERIFY(runs.size() >= 2);
    QCOMPARE(runs.first().block, 0);
    QCOMPARE(runs.first().text, QStringLiteral("Varimond"));
    QVERIFY(runs.first().bold);
    for (int i = 1; i < runs.size(); ++i)
        QVERIFY2(!runs.at(i).bold, qPrintable(runs.at(i).text.left(40)));

    // The heading's bold is not an edit the user can take back.
    QVERIFY(!help->EditField1()->document()->isUndoAvailable());
}

void TestHelpWnd::exampleTableLinesUp()
{
    helpWnd *help = helpWnd::instance();
    QVERIFY(QTest::qWaitForWindowExposed(help));
    const QTextDocument *document = help->EditField1()->document();

    // Where each column of a line starts, in pixels: the text after each run of tabs.
    const auto columns = [document](int lineNumber) {
        const QTextBlock block = document->findBlockByNumber(lineNumber - 1);
        const QTextLayout *layout = block.layout();
        QList<qreal> starts;
        const QString text = block.text();
        for (int i = 0; i < text.size(); ++i) {
            if (i == 0 ||
                (text.at(i - 1) == QLatin1Char('\t') && text.at(i) != QLatin1Char('\t'))) {
                const QTextLine line = layout->lineForTextPosition(i);
                starts << line.cursorToX(i) + line.y() * 10000; // a wrapped row shows
            }
        }
        return starts;
    };
    const QList<qreal> head = columns(22);
    QCOMPARE(head.size(), 4);
    for (int row = 24; row <= 27; ++row) {
        QCOMPARE(document->findBlockByNumber(row - 1).layout()->lineCount(), 1);
        QCOMPARE(columns(row), head);
    }
    for (int data = 15; data <= 18; ++data)
        QCOMPARE(columns(data).size(), 3);
}

void TestHelpWnd::oneWindowForTwoRequests()
{
    helpWnd *first = helpWnd::instance();
    first->Show();
    QVERIFY(QTest::qWaitForWindowActive(first));
    first->Hide();
    QVERIFY(!first->isVisible());

    helpWnd *second = helpWnd::instance();
    second->Show();
    QCOMPARE(second, first);
    QVERIFY(second->isVisible());
    QCOMPARE(openWindowsOf<helpWnd>().size(), 1);
}

void TestHelpWnd::newWindowAfterCloseHasTheOriginalText()
{
    QPointer<helpWnd> first = helpWnd::instance();
    first->Show();
    QVERIFY(QTest::qWaitForWindowActive(first));
    QTextEdit *area = first->EditField1();

    // The user types over the heading, making it bold text no more, then closes the window.
    QTest::keyClick(area, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(area, QStringLiteral("edited"));
    QCOMPARE(area->toPlainText(), QStringLiteral("edited"));
    first->close();
    QTRY_VERIFY(first.isNull());

    helpWnd *next = helpWnd::instance();
    QVERIFY(next->isVisible());
    QCOMPARE(next->EditField1()->toPlainText(), helpText().replace(kCrLf, QStringLiteral("\n")));
    const QList<Run> runs = runsOf(next->EditField1()->document());
    QCOMPARE(runs.first().text, QStringLiteral("Varimond"));
    QVERIFY(runs.first().bold);
    QVERIFY(!runs.at(1).bold);
}

void TestHelpWnd::controlItemBringsTheControlWindowForward()
{
    helpWnd *help = helpWnd::instance();
    help->Show();
    QVERIFY(QTest::qWaitForWindowActive(help));
    QAction *controlItem = MenuBar1::instance().item(QStringLiteral("ControlItem"));
    QVERIFY(help->hasMenuHandler(QStringLiteral("ControlItem")));
    QVERIFY(controlItem->isEnabled());
    QVERIFY(!MenuBar1::instance().item(QStringLiteral("InfoItem"))->isEnabled());

    controlItem->trigger();
    QWidget *control = nullptr;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (window->inherits("ControlWnd"))
            control = window;
    }
    QVERIFY(control);
    QVERIFY(QTest::qWaitForWindowActive(control));
    QVERIFY(help->isVisible()); // still open behind it
    delete control;             // not closed: closing the control window quits
}

void TestHelpWnd::minimisedWindowComesBack_data()
{
    QTest::addColumn<bool>("byMenu");
    QTest::newRow("Information button") << false;
    QTest::newRow("Window, Information") << true;
}

void TestHelpWnd::minimisedWindowComesBack()
{
    QFETCH(bool, byMenu);

    helpWnd *help = helpWnd::instance();
    help->Show();
    QVERIFY(QTest::qWaitForWindowActive(help));
    help->showMinimized();
    QTRY_VERIFY(help->isMinimized());
    ControlWnd *control = ControlWnd::instance();
    control->Show();
    QVERIFY(QTest::qWaitForWindowActive(control));

    if (byMenu)
        MenuBar1::instance().item(QStringLiteral("InfoItem"))->trigger();
    else
        QTest::mouseClick(control->helpBtn(), Qt::LeftButton);

    const bool minimised = help->isMinimized();
    const bool visible = help->isVisible();
    const bool active = QTest::qWaitForWindowActive(help);
    delete control; // not closed: closing the control window quits
    QCOMPARE(openWindowsOf<helpWnd>().size(), 1);
    QVERIFY(!minimised);
    QVERIFY(visible);
    QVERIFY(active);
}

// As a screen reader asks for it.
void TestHelpWnd::textAreaHasAnAccessibleName()
{
    helpWnd *help = helpWnd::instance();
    QAccessibleInterface *area = QAccessible::queryAccessibleInterface(help->EditField1());
    QVERIFY(area);
    QCOMPARE(area->text(QAccessible::Name), QStringLiteral("Information"));
}

void TestHelpWnd::tabKeyInsertsNoTab()
{
    helpWnd *help = helpWnd::instance();
    help->Show();
    QVERIFY(QTest::qWaitForWindowActive(help));
    QTextEdit *area = help->EditField1();
    const QString before = area->toPlainText();
    QTest::keyClick(area, Qt::Key_Tab);
    QCOMPARE(area->toPlainText(), before);
}

void TestHelpWnd::selectionHiddenWithoutFocus()
{
    helpWnd *help = helpWnd::instance();
    help->Show();
    QVERIFY(QTest::qWaitForWindowActive(help));
    QTextEdit *area = help->EditField1();
    area->selectAll();
    const auto hidden = [area] {
        const QPalette colours = area->palette();
        return colours.color(QPalette::Highlight) == colours.color(QPalette::Base);
    };
    QVERIFY(!hidden());

    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
    QVERIFY(hidden());
    QVERIFY(area->textCursor().hasSelection()); // hidden, not dropped

    help->Show();
    QVERIFY(QTest::qWaitForWindowActive(help));
    QVERIFY(!hidden());
}

void TestHelpWnd::focusRingOnTheHelpTextAlone()
{
    // The help text's frame shows the focus.
    helpWnd *help = helpWnd::instance();
    help->Show();
    const auto [helpFocused, helpUnfocused] = framesWithAndWithoutFocus(help, help->EditField1());
    QVERIFY(!helpFocused.isNull() && !helpUnfocused.isNull());
    QVERIFY(helpFocused != helpUnfocused);
    QVERIFY(help->EditField1()->testAttribute(Qt::WA_MacShowFocusRect));

    // The results area's does not, as designed.
    ControlWnd *control = ControlWnd::instance();
    control->show();
    control->ResultsFld()->show();
    const auto [resultsFocused, resultsUnfocused] =
        framesWithAndWithoutFocus(control, control->ResultsFld());
    QVERIFY(!resultsFocused.isNull() && !resultsUnfocused.isNull());
    QCOMPARE(resultsFocused, resultsUnfocused);
    QVERIFY(!control->ResultsFld()->testAttribute(Qt::WA_MacShowFocusRect));
}

void TestHelpWnd::pastedMarkupStaysText()
{
    helpWnd *help = helpWnd::instance();
    help->Show();
    QVERIFY(QTest::qWaitForWindowActive(help));
    QTextEdit *area = help->EditField1();

    auto *data = new QMimeData;
    data->setHtml(QStringLiteral("<b>loud</b>"));
    data->setText(QStringLiteral("<b>loud</b>"));
    QGuiApplication::clipboard()->setMimeData(data);
    QTest::keyClick(area, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(area, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(area->toPlainText(), QStringLiteral("<b>loud</b>"));
    const QList<Run> runs = runsOf(area->document());
    QCOMPARE(runs.size(), 1);
    QVERIFY(!runs.first().bold);
}

void TestHelpWnd::cutAndPasteThroughTheEditMenu()
{
    helpWnd *help = helpWnd::instance();
    help->Show();
    QVERIFY(QTest::qWaitForWindowActive(help));
    QTextEdit *area = help->EditField1();

    // Select the heading and cut it through the Edit menu's access keys.
    QTextCursor cursor = area->textCursor();
    cursor.setPosition(0);
    cursor.setPosition(8, QTextCursor::KeepAnchor);
    area->setTextCursor(cursor);
    QTest::keyClick(area, Qt::Key_E, Qt::AltModifier);
    QMenu *editMenu = MenuBar1::instance().menu(QStringLiteral("EditMenu"));
    QTRY_VERIFY(editMenu->isVisible());
    QTest::keyClick(editMenu, Qt::Key_T);
    QTRY_VERIFY(!editMenu->isVisible());
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Varimond"));
    QVERIFY(area->toPlainText().startsWith(QLatin1Char('\n')));

    // Paste it back at the very end, then take that back with Undo.
    area->moveCursor(QTextCursor::End);
    MenuBar1::instance().item(QStringLiteral("EditPaste"))->trigger();
    QVERIFY(area->toPlainText().endsWith(QStringLiteral("its use.Varimond")));
    MenuBar1::instance().item(QStringLiteral("EditUndo"))->trigger();
    QVERIFY(area->toPlainText().endsWith(QStringLiteral("its use.")));
}

void TestHelpWnd::looksRight()
{
    helpWnd *help = helpWnd::instance();
    help->Show();
    QVERIFY(QTest::qWaitForWindowExposed(help));
    const QImage shot = help->grab().toImage();
    QCOMPARE(shot.size() / shot.devicePixelRatio(), help->size());

    // The text area is painted: black text on white, not one flat colour.
    const QImage area = help->EditField1()->viewport()->grab().toImage();
    bool white = false;
    bool dark = false;
    for (int y = 0; y < area.height(); ++y) {
        for (int x = 0; x < area.width(); ++x) {
            const QColor pixel = area.pixelColor(x, y);
            white = white || pixel == Qt::white;
            dark = dark || pixel.lightness() < 64;
        }
    }
    QVERIFY(white);
    QVERIFY(dark);

    // For a person to look at: VARIMOND_SCREENSHOT_DIR=/tmp gives /tmp/helpwnd.png.
    const QString folder = qEnvironmentVariable("VARIMOND_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        QVERIFY(shot.save(folder + QStringLiteral("/helpwnd.png")));
}

QTEST_MAIN(TestHelpWnd)
#include "tst_help_wnd.moc"
