// The matrix analysis off the GUI thread: the engine's progress carried to a progress dialog,
// its Cancel to the engine's cancel flag.
#include "ui/matrix/matrix_computation.h"

#include <QProgressDialog>
#include <QThread>
#include <QWidget>

#include <exception>

namespace
{

// Long enough that quick analyses never flash a dialog.
constexpr int kShowAfterMs = 400;

} // namespace

MatrixComputation::MatrixComputation(varimond::CorrelationMatrix matrix,
                                     varimond::MatrixAnalysisRequest request, QWidget *window,
                                     Done done)
    : matrix_(std::move(matrix)), request_(std::move(request)), done_(std::move(done))
{
    progress_ = new QProgressDialog(QStringLiteral("Computing the analysis of the matrix…"),
                                    QStringLiteral("Cancel"), 0, 100, window);
    progress_->setObjectName(QStringLiteral("matrixProgress"));
    progress_->setWindowTitle(QStringLiteral("Correlation Matrix"));
    progress_->setWindowModality(Qt::WindowModal);
    progress_->setMinimumDuration(kShowAfterMs);
    progress_->setAutoClose(false);
    progress_->setAutoReset(false);
    connect(progress_, &QProgressDialog::canceled, this,
            [this] { cancel_.store(true, std::memory_order_relaxed); });
    progress_->setValue(0);

    thread_ = QThread::create([this] {
        varimond::Progress progress;
        progress.cancel = &cancel_;
        progress.report = [this](double share) {
            const int percent = int(share * 100);
            // Only a change of a whole percent crosses to the GUI thread.
            if (percent > shownPercent_.load(std::memory_order_relaxed)) {
                shownPercent_.store(percent, std::memory_order_relaxed);
                QMetaObject::invokeMethod(
                    this, [this, percent] { showShare(percent); }, Qt::QueuedConnection);
            }
        };
        try {
            outcome_.analysis = varimond::analyseMatrix(matrix_, request_, progress);
        } catch (const varimond::ComputationCancelled &) {
            outcome_.cancelled = true;
        } catch (const std::exception &error) {
            outcome_.refusal = QString::fromUtf8(error.what());
        }
    });
    connect(thread_, &QThread::finished, this, &MatrixComputation::finish);
    thread_->start();
}

MatrixComputation::~MatrixComputation()
{
    cancel_.store(true, std::memory_order_relaxed);
    thread_->wait();
    delete thread_;
    delete progress_;
}

void MatrixComputation::showShare(int percent)
{
    if (!cancel_.load(std::memory_order_relaxed))
        progress_->setValue(percent);
}

void MatrixComputation::finish()
{
    progress_->hide();
    if (cancel_.load(std::memory_order_relaxed) && !outcome_.analysis)
        outcome_.cancelled = true;
    if (done_)
        std::exchange(done_, nullptr)(std::move(outcome_));
}
