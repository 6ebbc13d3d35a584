// A second view over the same model, showing only the first column, laid over the table's left
// edge and scrolled with it vertically.
#include "ui/analysis/frozen_column_table.h"

#include <QHeaderView>
#include <QScrollBar>

// Keeps column 0 in place by laying a second view, frozen_, over this table's left edge, both on
// one model and one selection. The table leads: column width, row heights and sort indicator are
// copied to the overlay, while vertical scrolling passes both ways. setModel fills both views, and
// showOnlyFirstColumn then hides the overlay's other columns, again after a model reset, layout
// change or column insertion. updateFrozenGeometry repositions the overlay when sizes change.
FrozenColumnTable::FrozenColumnTable(QWidget *parent)
    : QTableView(parent), frozen_(new QTableView(this))
{
    frozen_->setObjectName(QStringLiteral("frozenColumn"));
    frozen_->setFocusPolicy(Qt::NoFocus);
    frozen_->verticalHeader()->hide();
    frozen_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    frozen_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The overlay and the viewport are siblings; were the viewport on top, its cells would cover
    // the frozen names.
    viewport()->stackUnder(frozen_);
    frozen_->setStyleSheet(QStringLiteral("QTableView { border: none; }"));

    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int column, int, int width) {
                if (column == 0) {
                    frozen_->setColumnWidth(0, width);
                    updateFrozenGeometry();
                }
            });
    connect(verticalHeader(), &QHeaderView::sectionResized, this,
            [this](int row, int, int height) { frozen_->setRowHeight(row, height); });
    // The two scroll bars set each other; this ends by itself, since a slider set to the value it
    // already has emits nothing.
    connect(frozen_->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, frozen_->verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(horizontalHeader(), &QHeaderView::sortIndicatorChanged, frozen_->horizontalHeader(),
            &QHeaderView::setSortIndicator);
    // A click on the frozen names' head sorts as a click on the table's own would.
    connect(frozen_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        // The new order is worked out from the table's own indicator: column 0 shown ascending
        // turns descending, and every other state gives ascending. The connection above then
        // copies the result to the overlay.
        horizontalHeader()->setSortIndicator(
            column, horizontalHeader()->sortIndicatorSection() == column &&
                            horizontalHeader()->sortIndicatorOrder() == Qt::AscendingOrder
                        ? Qt::DescendingOrder
                        : Qt::AscendingOrder);
    });
}

void FrozenColumnTable::setModel(QAbstractItemModel *model)
{
    QTableView::setModel(model);
    frozen_->setModel(model);
    // The base setModel makes a new selection model, so sharing it has to come after both calls; a
    // selection made in either view then shows in both.
    frozen_->setSelectionModel(selectionModel());
    frozen_->setSelectionBehavior(selectionBehavior());
    connect(model, &QAbstractItemModel::modelReset, this, &FrozenColumnTable::showOnlyFirstColumn);
    connect(model, &QAbstractItemModel::layoutChanged, this,
            &FrozenColumnTable::showOnlyFirstColumn);
    connect(model, &QAbstractItemModel::columnsInserted, this,
            &FrozenColumnTable::showOnlyFirstColumn);
    showOnlyFirstColumn();
}

void FrozenColumnTable::showOnlyFirstColumn()
{
    QAbstractItemModel *shown = model();
    if (shown == nullptr)
        return;
    frozen_->setSelectionBehavior(selectionBehavior());
    for (int column = 0; column < shown->columnCount(); ++column)
        frozen_->setColumnHidden(column, column != 0);
    frozen_->setColumnWidth(0, columnWidth(0));
    frozen_->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    frozen_->horizontalHeader()->setSortIndicatorShown(horizontalHeader()->isSortIndicatorShown());
    frozen_->horizontalHeader()->setSortIndicator(horizontalHeader()->sortIndicatorSection(),
                                                  horizontalHeader()->sortIndicatorOrder());
    updateFrozenGeometry();
}

void FrozenColumnTable::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    updateFrozenGeometry();
}

QModelIndex FrozenColumnTable::moveCursor(CursorAction cursorAction,
                                          Qt::KeyboardModifiers modifiers)
{
    // Moving left into cells hidden under the names scrolls them out from under.
    const QModelIndex current = QTableView::moveCursor(cursorAction, modifiers);
    if (cursorAction == MoveLeft && current.column() > 0 &&
        visualRect(current).topLeft().x() < frozen_->columnWidth(0)) {
        const int newValue = horizontalScrollBar()->value() + visualRect(current).topLeft().x() -
                             frozen_->columnWidth(0);
        horizontalScrollBar()->setValue(newValue);
    }
    return current;
}

void FrozenColumnTable::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    // An index in column 0, or an invalid one (column -1), moves nothing, so reaching a name does
    // not pull the other columns back to their start.
    if (index.column() > 0)
        QTableView::scrollTo(index, hint);
}

void FrozenColumnTable::updateFrozenGeometry()
{
    // Starts right of the row header and inside the frame, and covers the column's head too: row
    // header 30, frame 1 and column width 120 give x 31, y 1, width 120.
    frozen_->setGeometry(verticalHeader()->width() + frameWidth(), frameWidth(), columnWidth(0),
                         viewport()->height() + horizontalHeader()->height());
}
