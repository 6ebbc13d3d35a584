// A second view over the same model, showing only the first column, laid over the table's left
// edge and scrolled with it vertically. The table scrolls by pixels, snapped to the columns'
// starts, so the first column in sight always begins at the names' right edge.
#include "ui/analysis/frozen_column_table.h"

#include <QHeaderView>
#include <QScrollBar>

#include <limits>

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
    viewport()->stackUnder(frozen_);
    frozen_->setStyleSheet(QStringLiteral("QTableView { border: none; }"));
    setHorizontalScrollMode(ScrollPerPixel);
    connect(horizontalScrollBar(), &QAbstractSlider::valueChanged, this,
            &FrozenColumnTable::snapHorizontalOffset);
    // A page on starts with the column cut at the right edge, and a page back ends with the
    // column that was first: no column is skipped whole.
    connect(horizontalScrollBar(), &QAbstractSlider::actionTriggered, this, [this](int action) {
        // The names cover the viewport's left edge: a page of columns is the viewport less them.
        QScrollBar *bar = horizontalScrollBar();
        const int names = columnWidth(0);
        if (action == QAbstractSlider::SliderPageStepAdd) {
            int stop = columnStop(bar->sliderPosition() - names, false);
            if (stop <= lastStop_)
                stop = columnStop(lastStop_ + 1, true);
            bar->setSliderPosition(stop);
        } else if (action == QAbstractSlider::SliderPageStepSub) {
            int stop = columnStop(bar->sliderPosition() + names, true);
            if (stop >= lastStop_)
                stop = columnStop(lastStop_ - 1, false);
            bar->setSliderPosition(stop);
        }
    });

    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int column, int, int width) {
                if (column == 0) {
                    frozen_->setColumnWidth(0, width);
                    updateFrozenGeometry();
                }
                // The stops moved with the widths: back to the one at or before the offset.
                lastStop_ = std::numeric_limits<int>::max();
                snapHorizontalOffset(horizontalScrollBar()->value());
            });
    connect(verticalHeader(), &QHeaderView::sectionResized, this,
            [this](int row, int, int height) { frozen_->setRowHeight(row, height); });
    connect(frozen_->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, frozen_->verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(horizontalHeader(), &QHeaderView::sortIndicatorChanged, frozen_->horizontalHeader(),
            &QHeaderView::setSortIndicator);
    // A click on the frozen names' head sorts as a click on the table's own would.
    connect(frozen_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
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

void FrozenColumnTable::scrollHome()
{
    scrollToTop();
    horizontalScrollBar()->setValue(0);
}

void FrozenColumnTable::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    // The names are always in sight; a cell under them is brought out to their right.
    if (index.column() <= 0)
        return;
    QTableView::scrollTo(index, hint);
    if (visualRect(index).left() < columnWidth(0))
        horizontalScrollBar()->setValue(columnViewportPosition(index.column()) +
                                        horizontalScrollBar()->value() - columnWidth(0));
}

void FrozenColumnTable::updateGeometries()
{
    QTableView::updateGeometries();
    // Room to bring the last column's start to the names' edge, whatever the widths.
    QScrollBar *bar = horizontalScrollBar();
    const int stop = columnStop(bar->maximum(), true);
    if (stop > bar->maximum())
        bar->setMaximum(stop);
}

int FrozenColumnTable::columnStop(int offset, bool upward) const
{
    const QHeaderView *header = horizontalHeader();
    int stop = 0;
    for (int visual = 1; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (header->isSectionHidden(logical))
            continue;
        const int start = header->sectionPosition(logical) - columnWidth(0);
        if (upward ? stop >= offset : start > offset)
            break;
        stop = start;
    }
    return stop;
}

void FrozenColumnTable::snapHorizontalOffset(int offset)
{
    // The arrows, the keys and the wheel step to the next stop the way they move; a dragged
    // slider to the nearest, or a slow drag would swing between two stops.
    int stop = columnStop(offset, offset > lastStop_);
    if (horizontalScrollBar()->isSliderDown()) {
        const int below = columnStop(offset, false);
        const int above = columnStop(offset, true);
        stop = above >= offset && above - offset < offset - below ? above : below;
    }
    lastStop_ = stop;
    if (stop != offset)
        horizontalScrollBar()->setValue(stop); // comes back here once, at a stop
}

void FrozenColumnTable::updateFrozenGeometry()
{
    // Starts right of the row header and inside the frame, and covers the column's head too: row
    // header 30, frame 1 and column width 120 give x 31, y 1, width 120.
    frozen_->setGeometry(verticalHeader()->width() + frameWidth(), frameWidth(), columnWidth(0),
                         viewport()->height() + horizontalHeader()->height());
}
