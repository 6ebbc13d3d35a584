// The page view: the picture, the found tables' boxes and the dragged rectangle on top.
#include "ui/matrix/page_view.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace
{

// A rectangle smaller than this (pixels) is a click, not a drag.
constexpr int kLeastDrag = 6;
// The boxes stand a little off the words they frame.
constexpr int kMargin = 4;
// Drawn beyond what is in sight on every side, so a little scrolling draws nothing new.
constexpr int kAhead = 256;

} // namespace

PageView::PageView(QWidget *parent) : QWidget(parent)
{
    setCursor(Qt::CrossCursor);
}

void PageView::setPage(QSize size, double pixelsPerPoint, DrawArea draw,
                       std::vector<varimond::PageBox> tables, std::optional<std::size_t> chosen)
{
    size_ = size;
    draw_ = std::move(draw);
    drawn_ = QImage();
    drawnArea_ = QRect();
    pixelsPerPoint_ = pixelsPerPoint;
    tables_ = std::move(tables);
    chosen_ = chosen;
    area_.reset();
    dragging_ = QRect();
    setFixedSize(size_);
    update();
}

void PageView::setChosen(std::optional<std::size_t> chosen)
{
    chosen_ = chosen;
    update();
}

void PageView::clearArea()
{
    area_.reset();
    dragging_ = QRect();
    update();
}

std::optional<varimond::PageBox> PageView::chosenBox() const
{
    if (!chosen_ || *chosen_ >= tables_.size())
        return std::nullopt;
    return tables_[*chosen_];
}

QRect PageView::onScreen(const varimond::PageBox &box) const
{
    return QRectF(box.x0 * pixelsPerPoint_, box.y0 * pixelsPerPoint_, box.width() * pixelsPerPoint_,
                  box.height() * pixelsPerPoint_)
        .toAlignedRect();
}

varimond::PageBox PageView::inPoints(const QRect &rect) const
{
    return {rect.left() / pixelsPerPoint_, rect.top() / pixelsPerPoint_,
            (rect.right() + 1) / pixelsPerPoint_, (rect.bottom() + 1) / pixelsPerPoint_};
}

QSize PageView::sizeHint() const
{
    return size_.isEmpty() ? QSize(400, 500) : size_;
}

void PageView::paintEvent(QPaintEvent *event)
{
    // Only what is in sight needs drawing, whatever the event asks to be painted.
    const QRect inSight = visibleRegion().boundingRect();
    const QRect wanted = event->rect().intersected(inSight.isEmpty() ? rect() : inSight);
    if (draw_ && !wanted.isEmpty() && !drawnArea_.contains(wanted)) {
        const QRect area = wanted.adjusted(-kAhead, -kAhead, kAhead, kAhead).intersected(rect());
        drawn_ = draw_(area);
        drawnArea_ = drawn_.isNull() ? QRect() : area;
    }
    QPainter painter(this);
    painter.fillRect(wanted, Qt::white);
    if (!drawn_.isNull())
        painter.drawImage(drawnArea_.topLeft(), drawn_);
    const QColor found(0, 90, 200);
    for (std::size_t i = 0; i < tables_.size(); ++i) {
        const bool chosen = chosen_ == i;
        QColor fill = found;
        fill.setAlpha(chosen ? 50 : 20);
        painter.setPen(QPen(found, chosen ? 3 : 1, chosen ? Qt::SolidLine : Qt::DashLine));
        painter.setBrush(fill);
        painter.drawRect(onScreen(tables_[i]).adjusted(-kMargin, -kMargin, kMargin, kMargin));
    }
    const QRect marked = dragging_.isValid() ? dragging_ : (area_ ? onScreen(*area_) : QRect());
    if (marked.isValid()) {
        const QColor orange(220, 110, 0);
        QColor fill = orange;
        fill.setAlpha(40);
        painter.setPen(QPen(orange, 2));
        painter.setBrush(fill);
        painter.drawRect(marked);
    }
}

void PageView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    dragStart_ = event->position().toPoint();
    dragging_ = QRect(dragStart_, QSize(1, 1));
    update();
}

void PageView::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return QWidget::mouseMoveEvent(event);
    dragging_ = QRect(dragStart_, event->position().toPoint()).normalized();
    update();
}

void PageView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    const QRect dragged = QRect(dragStart_, event->position().toPoint()).normalized();
    dragging_ = QRect();
    if (dragged.width() < kLeastDrag || dragged.height() < kLeastDrag) {
        update();
        return;
    }
    area_ = inPoints(dragged);
    update();
    emit areaMarked();
}
