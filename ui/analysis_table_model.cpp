// The analysis table's texts, alignment and sort values.
#include "ui/analysis_table_model.h"

#include "engine/analysis_export.h"
#include "engine/number_text.h"
#include "toolkit/qt_text.h"

namespace
{

QString signedThousandths(double value)
{
    return varimond::toQString(varimond::formatSignedThousandths(value));
}

} // namespace

AnalysisTableModel::AnalysisTableModel(QObject *parent) : QAbstractTableModel(parent) {}

void AnalysisTableModel::setRows(QVector<AnalysisTableRow> rows)
{
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int AnalysisTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

int AnalysisTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant AnalysisTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rows_.size())
        return {};
    const AnalysisTableRow &row = rows_[index.row()];
    const auto column = Column(index.column());

    if (role == Qt::TextAlignmentRole) {
        const Qt::Alignment horizontal =
            column == Name || column == Important ? Qt::AlignLeft : Qt::AlignRight;
        return QVariant::fromValue(horizontal | Qt::AlignVCenter);
    }
    if (role == SortRole) {
        switch (column) {
        case Name:
            return row.name;
        case Beta:
            return row.beta;
        case R:
            return row.r;
        case Product:
            return row.product;
        case D:
            return row.d;
        case Percent:
            return row.percent;
        case Rank:
            return row.rank;
        case Important:
            return row.important ? 1 : 0;
        case ColumnCount:
            break;
        }
        return {};
    }
    if (role != Qt::DisplayRole)
        return {};
    switch (column) {
    case Name:
        return row.name;
    case Beta:
        return signedThousandths(row.beta);
    case R:
        return signedThousandths(row.r);
    case Product:
        return signedThousandths(row.product);
    case D:
        return signedThousandths(row.d);
    case Percent:
        return QString::number(row.percent, 'f', 1);
    case Rank:
        return QString::number(row.rank);
    case Important:
        return row.important ? tr("yes") : tr("no");
    case ColumnCount:
        break;
    }
    return {};
}

QVariant AnalysisTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical)
        return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(
            (section == Name || section == Important ? Qt::AlignLeft : Qt::AlignRight) |
            Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    // The same heads as the exported table's.
    static_assert(varimond::kAnalysisColumnCount == ColumnCount);
    return section >= 0 && section < ColumnCount
               ? QString::fromUtf8(varimond::kAnalysisColumns[section])
               : QVariant();
}
