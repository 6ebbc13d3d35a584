// The dialog between reading a correlation matrix and analysing it: the matrix as it was read,
// the criterion, the predictors and the optional sample size.
#pragma once

#include "engine/matrix/correlation_matrix.h"
#include "engine/matrix/matrix_analysis.h"

#include <QDialog>

class QComboBox;
class QDialogButtonBox;
class QLineEdit;
class QListWidget;
class QSpinBox;
class QTableWidget;

class MatrixDlg final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MatrixDlg)

public:
    // source names where the matrix came from: a file's name or "clipboard".
    MatrixDlg(const varimond::CorrelationMatrix &matrix, const QString &source,
              QWidget *parent = nullptr);

    // What to compute; valid once the dialog was accepted.
    const varimond::MatrixAnalysisRequest &request() const { return request_; }

    QTableWidget *cells() const { return cells_; }
    QComboBox *criterion() const { return criterion_; }
    QListWidget *predictors() const { return predictors_; }
    QLineEdit *sampleSize() const { return sampleSize_; }
    QSpinBox *draws() const { return draws_; }
    QDialogButtonBox *buttons() const { return buttons_; }

    void accept() override;

private:
    void fillCells();
    // Every variable but the criterion, all checked.
    void fillPredictors();
    // A plain message; the dialog stays open for another choice.
    void refuse(const QString &message);

    const varimond::CorrelationMatrix &matrix_;
    varimond::MatrixAnalysisRequest request_;
    QTableWidget *cells_ = nullptr;
    QComboBox *criterion_ = nullptr;
    QListWidget *predictors_ = nullptr;
    QLineEdit *sampleSize_ = nullptr;
    QSpinBox *draws_ = nullptr;
    QDialogButtonBox *buttons_ = nullptr;
};
