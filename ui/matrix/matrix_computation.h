// One analysis of a correlation matrix on a thread of its own, with a progress dialog whose
// Cancel stops it; the outcome comes back on the GUI thread.
#pragma once

#include "engine/matrix/correlation_matrix.h"
#include "engine/matrix/matrix_analysis.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class QProgressDialog;
class QThread;
class QWidget;

class MatrixComputation final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MatrixComputation)

public:
    struct Outcome {
        std::optional<varimond::MatrixAnalysis> analysis; // empty when refused or cancelled
        QString refusal;                                  // plain text, when refused
        bool cancelled = false;
    };
    using Done = std::function<void(Outcome)>;

    // Starts at once; the progress dialog, modal to window, shows when the work lasts longer
    // than a moment. done is called once, on the GUI thread, unless the computation is destroyed
    // first.
    MatrixComputation(varimond::CorrelationMatrix matrix, varimond::MatrixAnalysisRequest request,
                      QWidget *window, Done done);
    // Stops the computation and waits for its thread.
    ~MatrixComputation() override;

    QProgressDialog *progressDialog() const { return progress_; }

private:
    void showShare(int percent);
    void finish();

    varimond::CorrelationMatrix matrix_;
    varimond::MatrixAnalysisRequest request_;
    Done done_;
    std::atomic<bool> cancel_{false};
    std::atomic<int> shownPercent_{0};
    Outcome outcome_; // written by the thread, read after it ended
    QProgressDialog *progress_ = nullptr;
    QThread *thread_ = nullptr;
};
