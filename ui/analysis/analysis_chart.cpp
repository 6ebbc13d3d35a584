// The chart of a run's Pratt values: layout from the font's metrics, then one paint routine for
// every device.
#include "ui/analysis/analysis_chart.h"

#include "engine/text/number_text.h"
#include "toolkit/qt_text.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace
{

// A name wider than this many average characters is elided: names are cut to 8 characters, but
// one character may be very wide.
constexpr double kMaxNameChars = 16.0;
// The narrowest band the bars may be squeezed into.
constexpr double kMinPlotChars = 14.0;

const QString kImportantLegend = QStringLiteral("important: d above 1/p");
const QString kNotImportantLegend = QStringLiteral("not important");

double finiteOrZero(double value)
{
    return std::isfinite(value) ? value : 0.0;
}

QFontMetricsF metricsFor(const QFont &font, const QPaintDevice *device)
{
    return device != nullptr ? QFontMetricsF(font, device) : QFontMetricsF(font);
}

// Lengths that depend only on the data and the font, not on the size.
struct Measures {
    double line = 0.0;
    double margin = 0.0;
    double gap = 0.0;
    double rowHeight = 0.0;
    double nameWidth = 0.0;
    double valueWidth = 0.0;
    double swatch = 0.0;
    double legendWidth = 0.0;
    double averageLabelWidth = 0.0;
    double minPlotWidth = 0.0;
    double low = 0.0;  // the smallest value on the axis: 0 or the most negative d
    double high = 0.0; // the largest: the largest d, or 1/p when that is larger
    double plotTop = 0.0;
};

Measures measure(const ChartData &data, const QFontMetricsF &fm)
{
    Measures m;
    m.line = std::ceil(fm.height());
    const double charWidth = fm.averageCharWidth();
    m.margin = std::ceil(charWidth * 1.5);
    m.gap = std::ceil(charWidth * 0.75);
    m.rowHeight = std::ceil(m.line * 1.5);
    m.swatch = std::round(m.line * 0.7);

    for (const ChartBar &bar : data.bars) {
        m.nameWidth = std::max(m.nameWidth, fm.horizontalAdvance(bar.name));
        m.valueWidth = std::max(m.valueWidth, fm.horizontalAdvance(barValueText(bar.d)));
        m.low = std::min(m.low, finiteOrZero(bar.d));
        m.high = std::max(m.high, finiteOrZero(bar.d));
        if (bar.hasInterval) {
            m.low = std::min(m.low, finiteOrZero(bar.lower));
            m.high = std::max(m.high, finiteOrZero(bar.upper));
        }
    }
    m.nameWidth = std::ceil(std::min(m.nameWidth, kMaxNameChars * charWidth));
    m.valueWidth = std::ceil(m.valueWidth + m.gap);
    const double average = finiteOrZero(data.averageImportance);
    m.high = std::max(m.high, average);
    if (m.high - m.low <= 0.0)
        m.high = m.low + 1.0;

    m.legendWidth = std::ceil(2 * (m.swatch + m.gap / 2) + fm.horizontalAdvance(kImportantLegend) +
                              2 * m.gap + fm.horizontalAdvance(kNotImportantLegend));
    m.averageLabelWidth = std::ceil(fm.horizontalAdvance(averageLabelText(average)));
    m.minPlotWidth = std::ceil(kMinPlotChars * charWidth);
    // Legend, then the 1/p label, then the bars.
    m.plotTop = m.margin + m.line + m.gap + m.line + m.gap / 2;
    return m;
}

double leftOfPlot(const Measures &m)
{
    // Names, then room for the values of negative bars, which stand left of their ends.
    return m.margin + m.nameWidth + m.gap + (m.low < 0.0 ? m.valueWidth : 0.0);
}

QSize minimumSizeOf(const Measures &m, int bars)
{
    const double width =
        std::max({leftOfPlot(m) + m.minPlotWidth + m.valueWidth + m.margin,
                  m.legendWidth + 2 * m.margin, m.averageLabelWidth + 2 * m.margin});
    const double height = m.plotTop + bars * m.rowHeight + m.gap / 2 + m.line + m.margin;
    return {int(std::ceil(width)), int(std::ceil(height))};
}

ChartLayout layoutWith(const ChartData &data, const Measures &m, const QSizeF &wanted)
{
    const QSize minimum = minimumSizeOf(m, int(data.bars.size()));
    const QSizeF size(std::max(wanted.width(), double(minimum.width())),
                      std::max(wanted.height(), double(minimum.height())));

    ChartLayout layout;
    const int count = int(data.bars.size());
    // Rows share out the height the chart is given, so the chart fills its space.
    const double spare = size.height() - minimum.height();
    layout.rowHeight = count > 0 ? std::floor(m.rowHeight + spare / count) : m.rowHeight;
    layout.labelRight = m.margin + m.nameWidth;

    const double plotLeft = leftOfPlot(m);
    const double plotRight = size.width() - m.margin - m.valueWidth;
    layout.scale = (plotRight - plotLeft) / (m.high - m.low);
    layout.zeroX = std::round(plotLeft - m.low * layout.scale);
    layout.averageX = layout.zeroX + finiteOrZero(data.averageImportance) * layout.scale;
    layout.plot = QRectF(plotLeft, m.plotTop, plotRight - plotLeft, count * layout.rowHeight);

    // Bars no thicker than two and a half lines, however tall the rows grow.
    const double barHeight = std::round(std::min(layout.rowHeight * 0.6, 2.5 * m.line));
    for (int i = 0; i < count; ++i) {
        const double top = m.plotTop + i * layout.rowHeight + (layout.rowHeight - barHeight) / 2;
        const double end = std::round(layout.zeroX + finiteOrZero(data.bars[i].d) * layout.scale);
        layout.bars.append(QRectF(layout.zeroX, std::round(top), end - layout.zeroX, barHeight));
        const ChartBar &bar = data.bars[i];
        if (bar.hasInterval) {
            const double y = std::round(top + barHeight / 2);
            layout.whiskers.append(
                QLineF(std::round(layout.zeroX + finiteOrZero(bar.lower) * layout.scale), y,
                       std::round(layout.zeroX + finiteOrZero(bar.upper) * layout.scale), y));
        }
    }

    layout.legend = QRectF(m.margin, m.margin, size.width() - 2 * m.margin, m.line);
    const double labelLeft = std::clamp(layout.averageX - m.averageLabelWidth / 2, m.margin,
                                        size.width() - m.margin - m.averageLabelWidth);
    layout.averageLabel = QRectF(labelLeft, m.margin + m.line + m.gap, m.averageLabelWidth, m.line);
    const double zeroWidth = m.line; // wide enough for "0"
    layout.zeroLabel =
        QRectF(layout.zeroX - zeroWidth / 2, layout.plot.bottom() + m.gap / 2, zeroWidth, m.line);
    return layout;
}

void paintLegend(QPainter &painter, const ChartLayout &layout, const Measures &m)
{
    double x = layout.legend.left();
    const double swatchTop = layout.legend.top() + (m.line - m.swatch) / 2;
    const auto entry = [&](const QColor &colour, const QString &text) {
        painter.fillRect(QRectF(x, swatchTop, m.swatch, m.swatch), colour);
        x += m.swatch + m.gap / 2;
        const double width = painter.fontMetrics().horizontalAdvance(text);
        painter.drawText(QRectF(x, layout.legend.top(), width + 1, m.line),
                         Qt::AlignLeft | Qt::AlignVCenter, text);
        x += width + 2 * m.gap;
    };
    entry(kImportantColour, kImportantLegend);
    entry(kNotImportantColour, kNotImportantLegend);
}

// What of the chart reaches the device: the clip, where one is set, within the device's own
// rectangle, in the chart's coordinates.
QRectF shownArea(const QPainter &painter)
{
    const QPaintDevice *device = painter.device();
    QRectF shown = painter.worldTransform().inverted().mapRect(
        QRectF(0, 0, device->width(), device->height()));
    if (painter.hasClipping())
        shown = shown.intersected(painter.clipBoundingRect());
    return shown;
}

} // namespace

QString averageLabelText(double averageImportance)
{
    return QStringLiteral("average importance 1/p = ") +
           varimond::toQString(varimond::formatThousandths(averageImportance));
}

QString barValueText(double d)
{
    return varimond::toQString(varimond::formatSignedThousandths(d));
}

QSize chartMinimumSize(const ChartData &data, const QFont &font, const QPaintDevice *device)
{
    return minimumSizeOf(measure(data, metricsFor(font, device)), int(data.bars.size()));
}

ChartLayout layoutChart(const ChartData &data, const QFont &font, const QSizeF &size,
                        const QPaintDevice *device)
{
    return layoutWith(data, measure(data, metricsFor(font, device)), size);
}

void paintChart(QPainter &painter, const QSizeF &size, const ChartData &data, const QFont &font)
{
    painter.save();
    painter.setFont(font);
    const QFontMetricsF fm = metricsFor(font, painter.device());
    const Measures m = measure(data, fm);
    const ChartLayout layout = layoutWith(data, m, size);
    const QSize minimum = minimumSizeOf(m, int(data.bars.size()));
    const QRectF all(0, 0, std::max(size.width(), double(minimum.width())),
                     std::max(size.height(), double(minimum.height())));

    painter.fillRect(all, Qt::white);
    painter.setPen(Qt::black);
    paintLegend(painter, layout, m);

    // Lines and bars on whole pixels, so their edges stay sharp without smoothing. The 1/p line
    // lies under the bars, dashed, from its label down through every row; 2 pixels wide, it is
    // centred on its place.
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen averagePen(kAverageLineColour, 2.0, Qt::DashLine);
    averagePen.setCapStyle(Qt::FlatCap);
    painter.setPen(averagePen);
    const double averageX = std::round(layout.averageX);
    painter.drawLine(QPointF(averageX, layout.averageLabel.bottom()),
                     QPointF(averageX, layout.plot.bottom()));
    painter.setPen(kAverageLineColour);
    painter.drawText(layout.averageLabel, Qt::AlignCenter,
                     averageLabelText(data.averageImportance));

    for (int i = 0; i < data.bars.size(); ++i)
        painter.fillRect(layout.bars[i].normalized(),
                         data.bars[i].important ? kImportantColour : kNotImportantColour);

    // Whiskers in black over the bars, with end caps a bar's half height tall.
    QPen whiskerPen(Qt::black, 1.0);
    whiskerPen.setCapStyle(Qt::FlatCap);
    painter.setPen(whiskerPen);
    for (int i = 0, w = 0; i < data.bars.size(); ++i) {
        if (!data.bars[i].hasInterval)
            continue;
        const QLineF &line = layout.whiskers[w++];
        const double cap = std::max(2.0, std::round(layout.bars[i].height() / 4));
        painter.drawLine(line);
        painter.drawLine(QLineF(line.x1(), line.y1() - cap, line.x1(), line.y1() + cap));
        painter.drawLine(QLineF(line.x2(), line.y2() - cap, line.x2(), line.y2() + cap));
    }

    // The zero axis covers the pixel column where the bars start.
    painter.fillRect(
        QRectF(layout.zeroX, layout.plot.top() - m.gap / 2, 1, layout.plot.height() + m.gap),
        Qt::black);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::black);
    painter.drawText(layout.zeroLabel, Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("0"));

    // Only the rows that show: a tall chart in a scroll area repaints a window's worth of rows.
    const QRectF shown = shownArea(painter);
    for (int i = 0, w = 0; i < data.bars.size(); ++i) {
        const ChartBar &bar = data.bars[i];
        const QRectF &shape = layout.bars[i];
        const QLineF whisker = bar.hasInterval ? layout.whiskers[w++] : QLineF();
        const double rowTop = layout.plot.top() + i * layout.rowHeight;
        if (rowTop > shown.bottom() || rowTop + layout.rowHeight < shown.top())
            continue;
        const QRectF row(0, rowTop, all.width(), layout.rowHeight);

        const QString name = fm.elidedText(bar.name, Qt::ElideRight, m.nameWidth);
        painter.drawText(QRectF(m.margin, row.top(), m.nameWidth, row.height()),
                         Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, name);

        // The value stands just past the bar's end, on white, so the 1/p line never crosses it.
        const QString value = barValueText(bar.d);
        const double width = std::ceil(fm.horizontalAdvance(value)) + 2;
        const bool leftOfEnd = bar.d < 0.0;
        // Past the whisker too, so the value never hides it.
        double end = shape.right();
        if (bar.hasInterval)
            end = leftOfEnd ? std::min(end, whisker.x1()) : std::max(end, whisker.x2());
        const QRectF box(leftOfEnd ? end - m.gap / 2 - width : end + m.gap / 2, row.top(), width,
                         row.height());
        const QRectF behind(box.left(), row.center().y() - m.line / 2, box.width(), m.line);
        painter.fillRect(behind, Qt::white);
        painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, value);
    }
    painter.restore();
}
