// The analysis table's texts, alignment and sort values.
#include "ui/analysis_table_model.h"

#include "engine/analysis_export.h"
#include "engine/number_text.h"
#include "toolkit/qt_text.h"

namespace
{

// Serves rows of predictor figures to Qt views under a choice of columns. columns_ says which
// figure stands at each position, and data() and headerData() look the Column up there before
// choosing text, alignment or sort value, so the same code serves a short and a long table. Rows,
// columns and headings are replaced together by setRows, inside one model reset.
QString signedThousandths(double value)
{
    return varimond::toQString(varimond::formatSignedThousandths(value));
}

} // namespace

AnalysisTableModel::AnalysisTableModel(QObject *parent) : QAbstractTableModel(parent)
{
    // Puts the default columns and their heads in place before any rows arrive.
    setRows({});
}

void AnalysisTableModel::setRows(QVector<AnalysisTableRow> rows)
{
    // The same heads as the exported table's.
    static_assert(varimond::kAnalysisColumnCount == Dominance);
    // The index is cast straight to a Column, so kAnalysisColumns must list its heads in the
    // enum's order; the assertion checks only their number, 8.
    QVector<Column> columns;
    QStringList headings;
    for (int i = 0; i < varimond::kAnalysisColumnCount; ++i) {
        columns.append(Column(i));
        headings.append(QString::fromUtf8(varimond::kAnalysisColumns[i]));
    }
    setRows(std::move(rows), columns, headings);
}

void AnalysisTableModel::setRows(QVector<AnalysisTableRow> rows, QVector<Column> columns,
                                 QStringList headings)
{
    // columns_ and headings_ are matched by position. All three members change between begin and
    // end, so that no view reads new rows under old columns.
    beginResetModel();
    rows_ = std::move(rows);
    columns_ = std::move(columns);
    headings_ = std::move(headings);
    endResetModel();
}

int AnalysisTableModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and cells of a flat table have no children.
    return parent.isValid() ? 0 : int(rows_.size());
}

int AnalysisTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant AnalysisTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rows_.size() || index.column() >= columns_.size())
        return {};
    const AnalysisTableRow &row = rows_[index.row()];
    const Column column = columns_[index.column()];

    if (role == Qt::TextAlignmentRole) {
        const Qt::Alignment horizontal =
            column == Name || column == Important ? Qt::AlignLeft : Qt::AlignRight;
        return QVariant::fromValue(horizontal | Qt::AlignVCenter);
    }
    // Raw numbers, because texts would sort by character: "10.2" would come before "9.5".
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
            // Ascending order puts the unimportant predictors first.
            return row.important ? 1 : 0;
        case Dominance:
            return row.dominance;
        case DLower:
            return row.dLower;
        case DUpper:
            return row.dUpper;
        case DominanceLower:
            return row.dominanceLower;
        case DominanceUpper:
            return row.dominanceUpper;
        // Not a column, only the enum's count; named so that the switch covers every enumerator
        // without a default.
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
    // One decimal and no sign, unlike the other figures: 12.34 shows as 12.3.
    case Percent:
        return QString::number(row.percent, 'f', 1);
    case Rank:
        return QString::number(row.rank);
    case Important:
        return row.important ? tr("yes") : tr("no");
    case Dominance:
        return signedThousandths(row.dominance);
    case DLower:
        return signedThousandths(row.dLower);
    case DUpper:
        return signedThousandths(row.dUpper);
    case DominanceLower:
        return signedThousandths(row.dominanceLower);
    case DominanceUpper:
        return signedThousandths(row.dominanceUpper);
    case ColumnCount:
        break;
    }
    return {};
}

QVariant AnalysisTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Rows are numbered from 1 in the model's own order; a sort proxy asks for the source row's
    // header, so a predictor keeps its number when the view is sorted.
    if (orientation == Qt::Vertical)
        return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
    if (section < 0 || section >= columns_.size())
        return {};
    const Column column = columns_[section];
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(
            (column == Name || column == Important ? Qt::AlignLeft : Qt::AlignRight) |
            Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    // value() gives an empty head where fewer headings than columns were passed.
    return headings_.value(section);
}
