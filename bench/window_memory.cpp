// Resident memory of the analysis window around bootstraps of a 20-predictor matrix: after the
// window shows, after the first analysis's results show, and after each further one. The
// analysis runs as a user starts it: pasted, the matrix dialog given n and draws, and accepted.
// Usage: window_memory [RUNS [DRAWS]]   prints "rss WHEN KIB" lines, read from /proc/self/status,
// with each run's time from the click to its results.
#include "bench/model_matrices.h"
#include "tests/support/modal_answer.h"
#include "ui/analysis/analysis_wnd.h"
#include "ui/matrix/matrix_dlg.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <cstdio>
#include <cstdlib>

namespace
{

long residentKib()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').front().toLong();
    return -1;
}

// The matrix as a pasted lower triangle, each row its name and values.
QString matrixText(const varimond::CorrelationMatrix &matrix)
{
    const std::size_t size = matrix.names.size();
    QString text;
    for (std::size_t i = 0; i < size; ++i) {
        text += QString::fromStdString(matrix.names[i]);
        for (std::size_t j = 0; j <= i; ++j)
            text += u' ' + QString::number(matrix.values[i * size + j], 'f', 6);
        text += u'\n';
    }
    return text;
}

// Lets the window paint and the event loop go idle for a while.
void settle()
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::atoi(argv[1]) : 5;
    const int draws = argc > 2 ? std::atoi(argv[2]) : 200;

    AnalysisWnd *window = AnalysisWnd::instance();
    window->Show();
    settle();
    std::printf("rss shown %ld\n", residentKib());
    const QString text = matrixText(varimond::bench::autoregressiveModel(20));
    for (int run = 1; run <= runs; ++run) {
        QGuiApplication::clipboard()->setText(text);
        varimond::testing::answerNextModal<MatrixDlg>([draws](MatrixDlg *dialog) {
            dialog->sampleSize()->setText(QStringLiteral("500"));
            dialog->draws()->setValue(draws);
            QTest::mouseClick(dialog->buttons()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        });
        // The dialog runs and is accepted inside the click; the analysis has started by its end.
        QElapsedTimer clock;
        clock.start();
        QTest::mouseClick(window->pasteMatrixBtn(), Qt::LeftButton);
        if (!window->computation()) {
            std::fprintf(stderr, "window_memory: the analysis did not start\n");
            return 1;
        }
        while (window->computation())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        const double seconds = double(clock.elapsed()) / 1000;
        settle();
        std::printf("rss after-run-%d %ld (the run took %.2f s)\n", run, residentKib(), seconds);
        std::fflush(stdout);
    }
    return 0;
}
