// The analysis window's frame: the program's menu bar with its own Window item greyed, a tool bar
// whose commands answer their shortcuts, names that stay at the left while the columns scroll,
// the interval method named in the heading, and a default size that fits a 1024 × 768 screen.
#include "tests/support/control_window.h"
#include "tests/support/fake_run.h"
#include "tests/support/matrix_fixtures.h"
#include "tests/support/modal_answer.h"
#include "tests/support/model_texts.h"
#include "tests/support/windows.h"
#include "ui/analysis/analysis_chart_view.h"
#include "ui/analysis/analysis_wnd.h"
#include "ui/analysis/frozen_column_table.h"
#include "ui/base/open_windows.h"
#include "ui/matrix/matrix_dlg.h"
#include "ui/menu/menu_bar1.h"
#include "ui/windows/control_wnd.h"
#include "ui/windows/help_wnd.h"
#include "ui/windows/window_openers_registry.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

using namespace Qt::StringLiterals;
using varimond::testing::answerNextModal;
using varimond::testing::FakeRunServices;

class TestAnalysisWndFrame final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void carriesTheMenuBarWithItsOwnItemGreyed();
    void windowMenuOpensTheOtherWindows_data();
    void windowMenuOpensTheOtherWindows();
    void toolBarCommandsAnswerTheirShortcuts();
    void namesStayWhileTheColumnsScroll();
    void defaultSizeFitsASmallScreen();
    void dominanceWeightsHaveAChartOfTheirOwn();

private:
    // mtcars10 pasted with n = 32: a ten-variable matrix with intervals.
    AnalysisWnd *showTenVariablesWithIntervals();

    QPointer<ControlWnd> control_;
    FakeRunServices services_;
};

void TestAnalysisWndFrame::initTestCase()
{
    registerWindowOpeners();
}

void TestAnalysisWndFrame::init()
{
    services_ = FakeRunServices();
    control_ = varimond::testing::controlWindowOn(services_);
}

void TestAnalysisWndFrame::cleanup()
{
    varimond::testing::clickClear(control_);
    deleteOpenWindows();
}

AnalysisWnd *TestAnalysisWndFrame::showTenVariablesWithIntervals()
{
    AnalysisWnd *window = AnalysisWnd::instance();
    window->setChartSizeChooser(
        [](const ChartPrint &last, bool, bool) { return std::optional<ChartPrint>(last); });
    window->Show();
    QGuiApplication::clipboard()->setText(
        QString::fromStdString(varimond::testing::detail::fixtureText(
            varimond::testing::matrixFixtureName("mtcars10", "full"))));
    answerNextModal<MatrixDlg>([](MatrixDlg *dialog) {
        dialog->sampleSize()->setFocus();
        QTest::keyClicks(dialog->sampleSize(), "32"_L1);
        dialog->draws()->setValue(200); // enough for intervals, quick in a test
        QTest::mouseClick(dialog->buttons()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    window->pasteMatrixAction()->trigger();
    if (!QTest::qWaitFor([window] { return window->matrixResult().has_value(); }, 30000))
        return nullptr;
    return window;
}

void TestAnalysisWndFrame::carriesTheMenuBarWithItsOwnItemGreyed()
{
    AnalysisWnd *window = AnalysisWnd::instance();
    QVERIFY(varimond::testing::showInFront(window));
    QVERIFY(qobject_cast<QMenuBar *>(window->menuWidget()));
    for (const char *menu : {"FileMenu", "EditMenu", "InfoMenu"})
        QVERIFY2(window->menuEntry(QLatin1String(menu)), menu);

    MenuBar1::instance().updateEnabling();
    QVERIFY(!MenuBar1::instance().item(u"AnalysisItem"_s)->isEnabled());
    QVERIFY(MenuBar1::instance().item(u"ControlItem"_s)->isEnabled());
    QVERIFY(MenuBar1::instance().item(u"InfoItem"_s)->isEnabled());
}

void TestAnalysisWndFrame::windowMenuOpensTheOtherWindows_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("windowClass");
    QTest::newRow("Control") << u"ControlItem"_s << u"ControlWnd"_s;
    QTest::newRow("Information") << u"InfoItem"_s << u"helpWnd"_s;
}

void TestAnalysisWndFrame::windowMenuOpensTheOtherWindows()
{
    QFETCH(QString, item);
    QFETCH(QString, windowClass);
    AnalysisWnd *window = AnalysisWnd::instance();
    QVERIFY(varimond::testing::showInFront(window));
    control_->hide();

    MenuBar1::instance().item(item)->trigger();
    QWidget *opened = nullptr;
    for (QWidget *candidate : QApplication::topLevelWidgets())
        if (candidate->inherits(windowClass.toLatin1()) && candidate->isVisible())
            opened = candidate;
    QVERIFY(opened);
    QVERIFY(QTest::qWaitForWindowActive(opened));
    QVERIFY(window->isVisible()); // still open behind it
}

void TestAnalysisWndFrame::toolBarCommandsAnswerTheirShortcuts()
{
    AnalysisWnd *window = showTenVariablesWithIntervals();
    QVERIFY(window);
    QVERIFY(varimond::testing::showInFront(window));
    for (QAction *action :
         {window->openMatrixAction(), window->pasteMatrixAction(), window->copyTableAction(),
          window->saveTableAction(), window->copyChartAction(), window->saveChartAction()}) {
        QVERIFY2(!action->shortcut().isEmpty(), qPrintable(action->text()));
        QVERIFY2(window->toolBar()->widgetForAction(action), qPrintable(action->text()));
        QVERIFY(action->toolTip().contains(action->shortcut().toString(QKeySequence::NativeText)));
    }

    QGuiApplication::clipboard()->clear();
    QTest::keyClick(window, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    const QMimeData *copied = QGuiApplication::clipboard()->mimeData();
    QVERIFY(copied->hasHtml());
    QVERIFY(copied->text().contains("General dominance"_L1));

    QGuiApplication::clipboard()->clear();
    QTest::keyClick(window, Qt::Key_C, Qt::ControlModifier | Qt::AltModifier);
    QVERIFY(!QGuiApplication::clipboard()->image().isNull());
}

void TestAnalysisWndFrame::namesStayWhileTheColumnsScroll()
{
    AnalysisWnd *window = showTenVariablesWithIntervals();
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    FrozenColumnTable *table = window->table();
    QTableView *names = table->frozenColumn();
    QTRY_VERIFY(names->isVisible());
    varimond::testing::saveShot(window, u"analysis-window-ten-variables"_s);

    // Every column can be reached: the last one scrolls into view, and the names stay at the
    // left edge, over the first column's place, showing the predictors.
    const int last = table->model()->columnCount() - 1;
    QVERIFY(table->horizontalScrollBar()->maximum() > 0);
    table->horizontalScrollBar()->setValue(table->horizontalScrollBar()->maximum());
    const QRect lastCell = table->visualRect(table->model()->index(0, last));
    QVERIFY(lastCell.right() <= table->viewport()->width());
    QVERIFY(lastCell.left() >= names->columnWidth(0));
    QCOMPARE(names->geometry().left(), table->verticalHeader()->width() + table->frameWidth());
    QCOMPARE(names->columnWidth(0), table->columnWidth(0));
    QVERIFY(names->isColumnHidden(1));
    QCOMPARE(names->model()->index(0, 0).data().toString(), u"cyl"_s);
    varimond::testing::saveShot(window, u"analysis-window-scrolled"_s);

    // The interval method in full; at n = 32, below 10², not called 95 % intervals.
    QVERIFY2(window->heading()->text().contains(
                 "Intervals (not 95 %: see the note) from 200 parametric bootstrap draws under "
                 "multivariate normality (seed 20260101), centred on the sample's values"_L1),
             qPrintable(window->heading()->text()));
}

void TestAnalysisWndFrame::defaultSizeFitsASmallScreen()
{
    AnalysisWnd *window = AnalysisWnd::instance();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // With a frame of up to 10 pixels a side and a 30-pixel title, and a 48-pixel panel.
    QVERIFY2(window->width() + 20 <= 1024, qPrintable(QString::number(window->width())));
    QVERIFY2(window->height() + 40 + 48 <= 768, qPrintable(QString::number(window->height())));
}

void TestAnalysisWndFrame::dominanceWeightsHaveAChartOfTheirOwn()
{
    AnalysisWnd *window = showTenVariablesWithIntervals();
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTRY_VERIFY(window->dominanceChart()->isVisible());
    const ChartData &weights = window->dominanceChart()->data();
    const varimond::MatrixAnalysis &analysis = window->matrixResult()->analysis;
    QCOMPARE(weights.axisTitle, u"General dominance weight"_s);
    QCOMPARE(weights.bars.size(), 10);
    double sum = 0;
    for (int i = 0; i < weights.bars.size(); ++i) {
        QCOMPARE(weights.bars[i].d, *analysis.predictors[std::size_t(i)].dominance);
        QVERIFY(weights.bars[i].hasInterval);
        QVERIFY(weights.bars[i].lower <= weights.bars[i].d);
        QVERIFY(weights.bars[i].d <= weights.bars[i].upper);
        sum += weights.bars[i].d;
    }
    QVERIFY(std::abs(sum - analysis.rSquare) < 1e-9); // the weights share out R-square
    QVERIFY(std::abs(weights.averageImportance - analysis.rSquare / 10) < 1e-12);
    varimond::testing::saveShot(window->dominanceChart(), u"dominance-chart"_s);

    // Save Chart As offers it, and the file holds it.
    QTemporaryDir out;
    const QString path = QDir(out.path()).filePath(u"weights.svg"_s);
    window->setSaveChooser([&](const QString &, const QString &, const QStringList &) {
        return AnalysisWnd::SaveChoice{path, 1};
    });
    bool offered = false;
    window->setChartSizeChooser([&](const ChartPrint &last, bool vector, bool hasDominance) {
        offered = hasDominance && vector;
        ChartPrint print = last;
        print.dominance = true;
        return std::optional<ChartPrint>(print);
    });
    window->saveChartAction()->trigger();
    QVERIFY(offered);
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray svg = saved.readAll();
    QVERIFY(svg.contains("General dominance weights"));
    QVERIFY(svg.contains("General dominance weight"));

    // A run has no dominance weights: the second chart goes.
    control_->pFld()->setText(u"2"_s);
    control_->RyFld()->setText(u".18"_s); // .3 × .4 + .2 × .3: no message
    services_.choose("two.txt", "A\t.3\t.4\nB\t.2\t.3\n");
    varimond::testing::clickLoadData(control_);
    QTRY_VERIFY(!window->matrixResult().has_value());
    QVERIFY(!window->dominanceChart()->isVisible());
}

QTEST_MAIN(TestAnalysisWndFrame)
#include "tst_analysis_wnd_frame.moc"
