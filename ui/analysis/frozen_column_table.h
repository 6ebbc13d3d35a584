// A table whose first column (the predictors' names) stays at the left while the other columns
// scroll under it.
#pragma once

#include <QTableView>

class FrozenColumnTable final : public QTableView
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FrozenColumnTable)

public:
    explicit FrozenColumnTable(QWidget *parent = nullptr);

    void setModel(QAbstractItemModel *model) override;
    // The view over the first column that stays in place.
    QTableView *frozenColumn() const { return frozen_; }
    // Back to the first row and the first column after the names.
    void scrollHome();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
    void updateGeometries() override;

private:
    void showOnlyFirstColumn();
    void updateFrozenGeometry();
    // The horizontal offsets at which a column starts right at the names' edge, so none lies
    // half under them: the nearest at or above the offset, or at or below it.
    int columnStop(int offset, bool upward) const;
    void snapHorizontalOffset(int offset);

    QTableView *frozen_;
    int lastStop_ = 0; // where the table was last snapped: the way it moves decides the snap
};
