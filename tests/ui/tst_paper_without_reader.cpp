// Open Paper (PDF)… where the PDF reader module is not installed: this test program is built into
// a folder of its own, with no module beside it, as a Varimond built without poppler runs. The
// paper is refused in plain words naming the package to install, each time, and the window stays
// open for the other ways in.
#include "pdf/pdf_document.h"
#include "tests/support/control_window.h"
#include "tests/support/fake_run.h"
#include "tests/support/modal_answer.h"
#include "ui/analysis/analysis_wnd.h"
#include "ui/base/open_windows.h"
#include "ui/windows/control_wnd.h"

#include <QPointer>
#include <QTest>

using varimond::testing::FakeRunServices;
using varimond::testing::MessageBoxAnswerer;

class TestPaperWithoutReader final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void paperIsRefusedNamingThePackage_data();
    void paperIsRefusedNamingThePackage();

private:
    QPointer<ControlWnd> control_;
    FakeRunServices services_;
};

void TestPaperWithoutReader::init()
{
    services_ = FakeRunServices();
    control_ = varimond::testing::controlWindowOn(services_);
}

void TestPaperWithoutReader::cleanup()
{
    varimond::testing::clickClear(control_);
    deleteOpenWindows();
}

void TestPaperWithoutReader::paperIsRefusedNamingThePackage_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("a paper") << QStringLiteral("swiss_groff.pdf");
    QTest::newRow("a second paper, after the first refusal") << QStringLiteral("swiss_latex.pdf");
}

void TestPaperWithoutReader::paperIsRefusedNamingThePackage()
{
    QFETCH(QString, file);
    QVERIFY(!varimond::pdfSupported());
    AnalysisWnd *window = AnalysisWnd::instance();
    const QString path = QStringLiteral(VARIMOND_FIXTURES "/papers/") + file;
    window->setPaperChooser([path] { return path; });
    window->Show();
    MessageBoxAnswerer boxes;
    QTest::mouseClick(window->openPaperBtn(), Qt::LeftButton);
    QTRY_COMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen.front().text,
             QStringLiteral("The file \"%1\" could not be read: This installation of Varimond "
                            "reads no PDF: it was built without poppler. A Varimond built with "
                            "poppler reads PDF files once the package libpoppler-cpp0v5 is "
                            "installed.")
                 .arg(file));
    QCOMPARE(boxes.seen.front().format, Qt::PlainText);
    QVERIFY(window->isVisible());
    QVERIFY(window->openPaperBtn()->isEnabled());
}

QTEST_MAIN(TestPaperWithoutReader)
#include "tst_paper_without_reader.moc"
