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

protected:
    void resizeEvent(QResizeEvent *event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;

private:
    void showOnlyFirstColumn();
    void updateFrozenGeometry();

    QTableView *frozen_;
};
