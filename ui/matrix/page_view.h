// One page of a PDF as a picture, the correlation tables found on it marked, and a rectangle the
// user drags around a table the search missed.
#pragma once

#include "engine/matrix/page_words.h"

#include <QImage>
#include <QWidget>

#include <optional>
#include <vector>

class PageView final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PageView)

public:
    explicit PageView(QWidget *parent = nullptr);

    // The page drawn at pixelsPerPoint, the tables' boxes in points; `chosen` is drawn stronger.
    void setPage(const QImage &picture, double pixelsPerPoint,
                 std::vector<varimond::PageBox> tables, std::optional<std::size_t> chosen);
    // The rectangle dragged on the page, in points; none until the user drags one.
    std::optional<varimond::PageBox> area() const { return area_; }
    void clearArea();
    void setChosen(std::optional<std::size_t> chosen);
    // The chosen table's box, in points; none where no table is chosen.
    std::optional<varimond::PageBox> chosenBox() const;
    // Where a box in points lies on the widget.
    QRect onScreen(const varimond::PageBox &box) const;

    QSize sizeHint() const override;

signals:
    void areaMarked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    varimond::PageBox inPoints(const QRect &rect) const;

    QImage picture_;
    double pixelsPerPoint_ = 1;
    std::vector<varimond::PageBox> tables_;
    std::optional<std::size_t> chosen_;
    std::optional<varimond::PageBox> area_;
    QPoint dragStart_;
    QRect dragging_;
};
