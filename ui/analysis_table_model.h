// The analysis table: one row per predictor in file order; a view sorts it through a proxy by
// the numbers behind the texts.
#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>
#include <QVector>

struct AnalysisTableRow {
    QString name; // shown as plain text
    double beta = 0.0;
    double r = 0.0;
    double product = 0.0; // beta × r
    double d = 0.0;
    double percent = 0.0; // d × 100
    int rank = 0;
    bool important = false;
    // Filled for a correlation matrix's analysis only.
    double dominance = 0.0;
    double dLower = 0.0;
    double dUpper = 0.0;
    double dominanceLower = 0.0;
    double dominanceUpper = 0.0;
};

class AnalysisTableModel final : public QAbstractTableModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AnalysisTableModel)

public:
    // A run's table has the first eight; a matrix's adds dominance and the interval bounds.
    enum Column {
        Name,
        Beta,
        R,
        Product,
        D,
        Percent,
        Rank,
        Important,
        Dominance,
        DLower,
        DUpper,
        DominanceLower,
        DominanceUpper,
        ColumnCount
    };
    // The value a column sorts by: the number behind a formatted text, the name itself.
    static constexpr int SortRole = Qt::UserRole;

    explicit AnalysisTableModel(QObject *parent = nullptr);

    // A run's columns unless others are given (with their headings).
    void setRows(QVector<AnalysisTableRow> rows);
    void setRows(QVector<AnalysisTableRow> rows, QVector<Column> columns, QStringList headings);
    const QVector<AnalysisTableRow> &rows() const { return rows_; }
    const QVector<Column> &columns() const { return columns_; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QVector<AnalysisTableRow> rows_;
    QVector<Column> columns_;
    QStringList headings_;
};
