// Open Paper (PDF)… in the analysis window, driven with clicks and drags: the tables found in a
// paper listed and marked on their page, one picked or a rectangle dragged around it, and the
// matrix dialog opening on what was read.
#include "pdf/pdf_tables.h"
#include "tests/support/control_window.h"
#include "tests/support/fake_run.h"
#include "tests/support/fixture_file.h"
#include "tests/support/modal_answer.h"
#include "tests/support/windows.h"
#include "ui/analysis/analysis_wnd.h"
#include "ui/base/open_windows.h"
#include "ui/matrix/matrix_dlg.h"
#include "ui/matrix/page_view.h"
#include "ui/matrix/paper_dlg.h"
#include "ui/windows/control_wnd.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

using varimond::testing::answerNextModal;
using varimond::testing::FakeRunServices;
using varimond::testing::MessageBoxAnswerer;
using varimond::testing::saveShot;

namespace
{

QString paper(const QString &name)
{
    return QStringLiteral(VARIMOND_FIXTURES "/papers/") + name;
}

// What the matrix dialog showed, read before it is closed.
struct MatrixSeen {
    int rows = -1;
    QString firstName;
    QString lastName;
    QString labels; // every label's text, the source named in one of them
};

void answerMatrixDialog(MatrixSeen *seen)
{
    answerNextModal<MatrixDlg>([seen](MatrixDlg *dialog) {
        seen->rows = dialog->cells()->rowCount();
        seen->firstName = dialog->cells()->verticalHeaderItem(0)->text();
        seen->lastName = dialog->cells()->verticalHeaderItem(seen->rows - 1)->text();
        for (const QLabel *label : dialog->findChildren<QLabel *>())
            seen->labels += label->text() + QLatin1Char('\n');
        dialog->reject();
    });
}

// A left-button drag from one point of the widget to another.
void drag(QWidget *widget, QPoint from, QPoint to)
{
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, from);
    const QPoint middle = (from + to) / 2;
    for (const QPoint at : {middle, to}) {
        QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
    }
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, to);
}

} // namespace

class TestPaperDlg final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void foundTableIsListedMarkedAndRead_data();
    void foundTableIsListedMarkedAndRead();
    void rectangleDraggedAroundATableIsRead();
    void cancelLeavesTheWindowAsItWas();
    void fileThatIsNoPdfIsRefusedInPlainWords();

private:
    AnalysisWnd *openAnalysis(const QString &path);

    QPointer<ControlWnd> control_;
    FakeRunServices services_;
};

void TestPaperDlg::init()
{
    services_ = FakeRunServices();
    control_ = varimond::testing::controlWindowOn(services_);
}

void TestPaperDlg::cleanup()
{
    varimond::testing::clickClear(control_);
    deleteOpenWindows();
}

AnalysisWnd *TestPaperDlg::openAnalysis(const QString &path)
{
    AnalysisWnd *window = AnalysisWnd::instance();
    window->setPaperChooser([path] { return path; });
    window->Show();
    return window;
}

void TestPaperDlg::foundTableIsListedMarkedAndRead_data()
{
    QTest::addColumn<QString>("file");
    // The same table as three typesetters set it: the words' positions differ, the reading not.
    QTest::newRow("groff") << QStringLiteral("swiss_groff.pdf");
    QTest::newRow("LaTeX") << QStringLiteral("swiss_latex.pdf");
    QTest::newRow("LibreOffice") << QStringLiteral("swiss_libreoffice.pdf");
}

void TestPaperDlg::foundTableIsListedMarkedAndRead()
{
    QFETCH(QString, file);
    AnalysisWnd *window = openAnalysis(paper(file));
    MessageBoxAnswerer boxes;
    QStringList listed;
    int page = 0;
    bool okEnabled = false;
    QRect marked;
    QImage shot;
    bool inSight = false;
    MatrixSeen seen;
    answerNextModal<PaperDlg>([&](PaperDlg *dialog) {
        for (int i = 0; i < dialog->tables()->count(); ++i)
            listed << dialog->tables()->item(i)->text();
        page = dialog->page()->value();
        okEnabled = dialog->buttons()->button(QDialogButtonBox::Ok)->isEnabled();
        shot = dialog->grab().toImage();
        saveShot(dialog,
                 QStringLiteral("paper_dlg_found_table_") + QLatin1String(QTest::currentDataTag()));
        // The marked table in sight, whole, as the dialog opens.
        const PageView *view = dialog->pageView();
        if (const auto box = view->chosenBox()) {
            const QRect marked = view->onScreen(*box);
            const QWidget *viewport = view->parentWidget();
            inSight = viewport->rect().contains(
                QRect(view->mapTo(viewport, marked.topLeft()), marked.size()));
        }
        answerMatrixDialog(&seen);
        QTest::mouseClick(dialog->buttons()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    QTest::mouseClick(window->openPaperBtn(), Qt::LeftButton);
    QTRY_VERIFY(seen.rows >= 0 || !boxes.seen.isEmpty());
    QCOMPARE(boxes.texts(), QStringList());
    QCOMPARE(listed, QStringList{QStringLiteral("page 2: Table 1, 6 variables")});
    QCOMPARE(page, 2);
    QVERIFY(okEnabled);
    QVERIFY(!shot.isNull());
    QVERIFY(inSight);
    QCOMPARE(seen.rows, 6);
    QVERIFY2(seen.firstName.contains(QStringLiteral("Fertility")), qPrintable(seen.firstName));
    QVERIFY2(seen.lastName.contains(QStringLiteral("Infant mortality")), qPrintable(seen.lastName));
    QVERIFY2(seen.labels.contains(file + QStringLiteral(", page 2")), qPrintable(seen.labels));
}

void TestPaperDlg::rectangleDraggedAroundATableIsRead()
{
    AnalysisWnd *window = openAnalysis(paper(QStringLiteral("swiss_groff.pdf")));
    const varimond::PdfDocument document(
        varimond::PdfBytes{varimond::testing::readFixture("papers/swiss_groff.pdf")});
    const varimond::PageBox tableOnPage2 =
        varimond::findCorrelationTables(document).tables.at(0).table.box;
    MessageBoxAnswerer boxes;
    bool okBefore = true;
    bool okAfter = false;
    int rowAfter = 0;
    MatrixSeen seen;
    answerNextModal<PaperDlg>([&](PaperDlg *dialog) {
        // Page 1 holds no table: nothing to read until a rectangle is dragged.
        dialog->page()->setValue(1);
        okBefore = dialog->buttons()->button(QDialogButtonBox::Ok)->isEnabled();
        dialog->page()->setValue(2);
        // Around the table, a little wide of it, as a user would drag; the table found there
        // tells where it stands.
        const QRect table = dialog->pageView()->onScreen(tableOnPage2);
        drag(dialog->pageView(), table.topLeft() - QPoint(8, 8),
             table.bottomRight() + QPoint(8, 8));
        okAfter = dialog->buttons()->button(QDialogButtonBox::Ok)->isEnabled();
        rowAfter = dialog->tables()->currentRow();
        saveShot(dialog, QStringLiteral("paper_dlg_rectangle"));
        answerMatrixDialog(&seen);
        QTest::mouseClick(dialog->buttons()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    QTest::mouseClick(window->openPaperBtn(), Qt::LeftButton);
    QTRY_VERIFY(seen.rows >= 0 || !boxes.seen.isEmpty());
    QCOMPARE(boxes.texts(), QStringList());
    QVERIFY(!okBefore);
    QVERIFY(okAfter);
    QCOMPARE(rowAfter, -1);
    QCOMPARE(seen.rows, 6);
    QVERIFY2(seen.lastName.contains(QStringLiteral("Infant mortality")), qPrintable(seen.lastName));
}

void TestPaperDlg::cancelLeavesTheWindowAsItWas()
{
    AnalysisWnd *window = openAnalysis(paper(QStringLiteral("swiss_latex.pdf")));
    bool answered = false;
    answerNextModal<PaperDlg>([&](PaperDlg *dialog) {
        answered = true;
        dialog->reject();
    });
    QTest::mouseClick(window->openPaperBtn(), Qt::LeftButton);
    QTRY_VERIFY(answered);
    QVERIFY(!window->findChild<MatrixDlg *>());
    QVERIFY(window->openPaperBtn()->isEnabled());
}

void TestPaperDlg::fileThatIsNoPdfIsRefusedInPlainWords()
{
    AnalysisWnd *window = openAnalysis(paper(QStringLiteral("swiss_pdf_table.txt")));
    MessageBoxAnswerer boxes;
    QTest::mouseClick(window->openPaperBtn(), Qt::LeftButton);
    QTRY_COMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen.front().text,
             QStringLiteral("The file \"swiss_pdf_table.txt\" could not be read: The file cannot "
                            "be read as a PDF."));
    QCOMPARE(boxes.seen.front().format, Qt::PlainText);
}

QTEST_MAIN(TestPaperDlg)
#include "tst_paper_dlg.moc"
