// The matrix analysis off the GUI thread: the engine's progress carried to the window's progress
// dialog, its Cancel to the engine's cancel flag.
#include "ui/matrix/matrix_computation.h"

#include "engine/matrix/time_left.h"

#include <QProgressDialog>
#include <QThread>
#include <QWidget>

#include <exception>

namespace
{

// Long enough that quick analyses never flash a dialog.
constexpr int kShowAfterMs = 400;

QString computingLabel()
{
    return QStringLiteral("Computing the analysis of the matrix…");
}

} // namespace

QProgressDialog *MatrixComputation::makeProgressDialog(QWidget *window)
{
    auto *progress =
        new QProgressDialog(computingLabel(), QStringLiteral("Cancel"), 0, 100, window);
    progress->setObjectName(QStringLiteral("matrixProgress"));
    progress->setWindowTitle(QStringLiteral("Correlation Matrix"));
    progress->setWindowModality(Qt::WindowModal);
    progress->setMinimumDuration(kShowAfterMs);
    progress->setAutoClose(false);
    progress->setAutoReset(false);
    // A new dialog arms its delayed show at once: idle until a computation starts.
    progress->reset();
    progress->hide();
    return progress;
}

MatrixComputation::MatrixComputation(varimond::CorrelationMatrix matrix,
                                     varimond::MatrixAnalysisRequest request,
                                     QProgressDialog *progress, Done done, Analyse analyse)
    : matrix_(std::move(matrix)), request_(std::move(request)), done_(std::move(done)),
      analyse_(std::move(analyse)), progress_(progress)
{
    connect(progress_, &QProgressDialog::canceled, this,
            [this] { cancel_.store(true, std::memory_order_relaxed); });
    progress_->reset();
    progress_->setValue(0); // arms the delayed show
    clock_.start();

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
            outcome_.analysis = analyse_(matrix_, request_, progress);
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
    endProgress();
}

QProgressDialog *MatrixComputation::progressDialog() const
{
    return progress_;
}

void MatrixComputation::showShare(int percent)
{
    if (ended_ || !progress_ || cancel_.load(std::memory_order_relaxed))
        return;
    progress_->setValue(percent);
    if (const std::optional<double> left =
            varimond::secondsLeft(percent / 100.0, double(clock_.elapsed()) / 1000)) {
        QString words = QString::fromStdString(varimond::timeLeftText(*left));
        words[0] = words[0].toUpper();
        progress_->setLabelText(computingLabel() + u'\n' + words);
    }
}

void MatrixComputation::finish()
{
    endProgress();
    if (cancel_.load(std::memory_order_relaxed) && !outcome_.analysis)
        outcome_.cancelled = true;
    if (done_)
        std::exchange(done_, nullptr)(std::move(outcome_));
}

void MatrixComputation::endProgress()
{
    // Once only: the dialog may serve the window's next computation by the time this one goes.
    if (std::exchange(ended_, true) || !progress_)
        return;
    disconnect(progress_, nullptr, this, nullptr);
    progress_->hide();
    progress_->reset();
    progress_->setLabelText(computingLabel());
}
