// The correlation matrix dialog: the cells as read, the model's choices, and the checks that
// need no long computation (the model's matrix positive definite, the sample size usable).
#include "ui/matrix/matrix_dlg.h"

#include "engine/matrix/matrix_regression.h"
#include "engine/text/number_text.h"
#include "toolkit/qt_text.h"
#include "ui/base/plain_text.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace
{

const QString kTitle = QStringLiteral("Correlation Matrix");
// One predictor takes the whole R-square: its Pratt value is 1 whatever the matrix holds.
const QString kTooFewPredictors = QStringLiteral(
    "Choose at least two predictors: with only one, it explains all that the model explains, and "
    "there is nothing to share out.");
const QString kBadSampleSize =
    QStringLiteral("The sample size n must be a whole number, such as 120; \"%1\" is not one. "
                   "Leave it empty for no intervals.");

} // namespace

MatrixDlg::MatrixDlg(const varimond::CorrelationMatrix &matrix, const QString &source,
                     QWidget *parent)
    : QDialog(parent), matrix_(matrix)
{
    setWindowTitle(kTitle);
    auto *intro = makePlainLabel(QStringLiteral("The matrix as read from ") + source +
                                     QStringLiteral(": check its cells before going on."),
                                 this);

    cells_ = new QTableWidget(this);
    cells_->setObjectName(QStringLiteral("cells"));
    cells_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fillCells();

    criterion_ = new QComboBox(this);
    criterion_->setObjectName(QStringLiteral("criterion"));
    for (const std::string &name : matrix_.names)
        criterion_->addItem(varimond::toQString(name));
    predictors_ = new QListWidget(this);
    predictors_->setObjectName(QStringLiteral("predictors"));
    sampleSize_ = new QLineEdit(this);
    sampleSize_->setObjectName(QStringLiteral("sampleSize"));
    sampleSize_->setPlaceholderText(QStringLiteral("none: no intervals"));
    // No validator: one drops the keys it refuses without a word, and "1e9" would read 19.
    // What is typed stays as typed, and OK refuses it unless it is a whole number.
    draws_ = new QSpinBox(this);
    draws_->setObjectName(QStringLiteral("draws"));
    draws_->setRange(varimond::kMinDraws, varimond::kMaxDraws);
    draws_->setValue(varimond::kDefaultDraws);
    draws_->setEnabled(false);
    connect(sampleSize_, &QLineEdit::textChanged, this,
            [this](const QString &text) { draws_->setEnabled(!text.trimmed().isEmpty()); });

    auto *choices = new QFormLayout;
    choices->addRow(QStringLiteral("&Criterion:"), criterion_);
    choices->addRow(QStringLiteral("&Predictors:"), predictors_);
    choices->addRow(QStringLiteral("Sample size &n:"), sampleSize_);
    choices->addRow(QStringLiteral("Bootstrap &draws:"), draws_);

    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons_, &QDialogButtonBox::accepted, this, &MatrixDlg::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &MatrixDlg::reject);

    auto *sideBySide = new QHBoxLayout;
    sideBySide->addWidget(cells_, 3);
    sideBySide->addLayout(choices, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(sideBySide, 1);
    layout->addWidget(buttons_);

    fillPredictors();
    // The defaults fit most matrices; n is the one thing usually typed.
    sampleSize_->setFocus();
    connect(criterion_, &QComboBox::currentIndexChanged, this, &MatrixDlg::fillPredictors);
    resize(900, 520);
}

void MatrixDlg::fillCells()
{
    const int size = int(matrix_.size());
    cells_->setRowCount(size);
    cells_->setColumnCount(size);
    QStringList names;
    for (const std::string &name : matrix_.names)
        names.append(varimond::toQString(name));
    cells_->setHorizontalHeaderLabels(names);
    cells_->setVerticalHeaderLabels(names);
    for (int row = 0; row < size; ++row) {
        for (int column = 0; column < size; ++column) {
            auto *cell = new QTableWidgetItem(varimond::toQString(varimond::formatSignedThousandths(
                matrix_.at(std::size_t(row), std::size_t(column)))));
            cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            cells_->setItem(row, column, cell);
        }
    }
    cells_->resizeColumnsToContents();
}

void MatrixDlg::fillPredictors()
{
    predictors_->clear();
    const int criterion = criterion_->currentIndex();
    for (int i = 0; i < int(matrix_.size()); ++i) {
        if (i == criterion)
            continue;
        auto *item =
            new QListWidgetItem(varimond::toQString(matrix_.names[std::size_t(i)]), predictors_);
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        item->setCheckState(Qt::Checked);
        item->setData(Qt::UserRole, i);
    }
}

void MatrixDlg::accept()
{
    varimond::MatrixAnalysisRequest request;
    request.model.criterion = std::size_t(criterion_->currentIndex());
    for (int i = 0; i < predictors_->count(); ++i) {
        const QListWidgetItem *item = predictors_->item(i);
        if (item->checkState() == Qt::Checked)
            request.model.predictors.push_back(std::size_t(item->data(Qt::UserRole).toInt()));
    }
    if (request.model.predictors.size() < 2)
        return refuse(kTooFewPredictors);
    const QString n = sampleSize_->text().trimmed();
    if (!n.isEmpty()) {
        bool whole = false;
        const long value = n.toLong(&whole);
        if (!whole) {
            refuse(kBadSampleSize.arg(n));
            sampleSize_->setFocus();
            sampleSize_->selectAll();
            return;
        }
        request.sampleSize = value;
        request.draws = draws_->value();
    }
    try {
        // Cheap next to the dominance weights and the bootstrap: refusals come before those.
        varimond::regressOnMatrix(matrix_, request.model);
        if (request.sampleSize)
            varimond::checkSampleSize(request.model.predictors.size(), *request.sampleSize);
    } catch (const varimond::MatrixModelError &error) {
        return refuse(QString::fromUtf8(error.what()));
    }
    request_ = request;
    QDialog::accept();
}

void MatrixDlg::refuse(const QString &message)
{
    warnInPlainText(this, kTitle, message); // names come from the matrix's text
}
