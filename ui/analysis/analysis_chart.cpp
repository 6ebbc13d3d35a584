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

// A name wider than this many average characters is elided: a matrix's names are shown in full
// up to this, whatever room the bars are left.
constexpr double kMaxNameChars = 40.0;
// The narrowest band the bars may be squeezed into.
constexpr double kMinPlotChars = 14.0;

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
    double legendWidth = 0.0;      // the legend on one line
    double legendFirstWidth = 0.0; // the bars' two entries, the first line of two
    double averageLabelWidth = 0.0;
    double minPlotWidth = 0.0;
    double low = 0.0;  // the smallest value on the axis: a tick at or below 0 and every value
    double high = 0.0; // the largest: a tick at or above every value and 1/p
    double step = 0.0; // between ticks
    double plotTop = 0.0;
    bool intervals = false;   // some bar has a whisker
    bool rounding = false;    // some bar has a rounding band
    bool valuesAbove = false; // rows hold their value on a line above bar, whisker and band
    double band = 0.0;        // a rounding band's thickness
    double intervalLegendWidth = 0.0;
    double roundingLegendWidth = 0.0;
    QVector<double> moreLegendWidths; // the entries after the bars': intervals, rounding ranges
    double tickLabelWidth = 0.0;
    QVector<double> valueWidths; // each bar's value text, a pixel either side
};

bool anyInterval(const ChartData &data)
{
    return std::any_of(data.bars.begin(), data.bars.end(),
                       [](const ChartBar &bar) { return bar.hasInterval; });
}

bool anyRounding(const ChartData &data)
{
    return std::any_of(data.bars.begin(), data.bars.end(),
                       [](const ChartBar &bar) { return bar.hasRounding; });
}

Measures measure(const ChartData &data, const QFontMetricsF &fm)
{
    Measures m;
    m.line = std::ceil(fm.height());
    const double charWidth = fm.averageCharWidth();
    m.margin = std::ceil(charWidth * 1.5);
    m.gap = std::ceil(charWidth * 0.75);
    m.intervals = anyInterval(data);
    m.rounding = anyRounding(data);
    m.valuesAbove = m.intervals || m.rounding;
    m.band = std::max(3.0, std::round(m.line / 5));
    // With whiskers or bands, each value stands on a line of its own above its bar, clear of
    // them; a band takes its thickness and a pixel under the bar.
    m.rowHeight = std::ceil(m.line * (m.valuesAbove ? 2.4 : 1.5)) + (m.rounding ? m.band + 1 : 0);
    m.swatch = std::round(m.line * 0.7);

    for (const ChartBar &bar : data.bars) {
        m.nameWidth = std::max(m.nameWidth, fm.horizontalAdvance(bar.name));
        m.valueWidth = std::max(m.valueWidth, fm.horizontalAdvance(barValueText(bar.d)));
        m.valueWidths.append(std::ceil(fm.horizontalAdvance(barValueText(bar.d))) + 2);
        m.low = std::min(m.low, finiteOrZero(bar.d));
        m.high = std::max(m.high, finiteOrZero(bar.d));
        if (bar.hasInterval) {
            m.low = std::min(m.low, finiteOrZero(bar.lower));
            m.high = std::max(m.high, finiteOrZero(bar.upper));
        }
        if (bar.hasRounding) {
            m.low = std::min(m.low, finiteOrZero(bar.roundingLow));
            m.high = std::max(m.high, finiteOrZero(bar.roundingHigh));
        }
    }
    m.nameWidth = std::ceil(std::min(m.nameWidth, kMaxNameChars * charWidth));
    m.valueWidth = std::ceil(m.valueWidth + m.gap);
    const double average = finiteOrZero(data.averageImportance);
    m.high = std::max(m.high, average);
    if (m.high - m.low <= 0.0)
        m.high = m.low + 1.0;
    const QVector<double> ticks = axisTicks(m.low, m.high);
    m.step = ticks.size() > 1 ? ticks[1] - ticks[0] : 1.0;
    m.low = ticks.front();
    m.high = ticks.back();
    for (double tick : ticks)
        m.tickLabelWidth = std::max(
            m.tickLabelWidth, std::ceil(fm.horizontalAdvance(tickLabelText(tick, m.step))) + 2);

    m.legendWidth =
        std::ceil(2 * (m.swatch + m.gap / 2) + fm.horizontalAdvance(data.importantLegend) +
                  2 * m.gap + fm.horizontalAdvance(data.notImportantLegend));
    m.legendFirstWidth = m.legendWidth;
    if (m.intervals && !data.intervalLegend.isEmpty()) {
        m.intervalLegendWidth =
            std::ceil(2 * m.swatch + m.gap / 2 + fm.horizontalAdvance(data.intervalLegend));
        m.moreLegendWidths.append(m.intervalLegendWidth);
    }
    if (m.rounding && !data.roundingLegend.isEmpty()) {
        m.roundingLegendWidth =
            std::ceil(2 * m.swatch + m.gap / 2 + fm.horizontalAdvance(data.roundingLegend));
        m.moreLegendWidths.append(m.roundingLegendWidth);
    }
    for (double width : m.moreLegendWidths)
        m.legendWidth += 2 * m.gap + width;
    m.averageLabelWidth = std::ceil(fm.horizontalAdvance(averageLabelOf(data)));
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

// Where the legend's entries after the bars' go: each on the line before where it fits, else on
// a line of its own under it.
struct LegendSpot {
    int line = 0;
    double x = 0.0; // from the legend's left
};

QVector<LegendSpot> legendSpots(const Measures &m, double width)
{
    const double room = width - 2 * m.margin;
    QVector<LegendSpot> spots;
    LegendSpot next{0, m.legendFirstWidth};
    for (double entry : m.moreLegendWidths) {
        if (next.x + 2 * m.gap + entry > room)
            next = {next.line + 1, 0.0};
        else
            next.x += 2 * m.gap;
        spots.append(next);
        next.x += entry;
    }
    return spots;
}

int legendLines(const Measures &m, double width)
{
    const QVector<LegendSpot> spots = legendSpots(m, width);
    return spots.isEmpty() ? 1 : spots.back().line + 1;
}

// The height of everything but the legend's lines after the first.
double heightOnOneLine(const Measures &m, int bars)
{
    // Under the bars: the axis with its ticks, their labels, the axis's title.
    return m.plotTop + bars * m.rowHeight + m.gap + m.line + m.gap / 2 + m.line + m.margin;
}

QSize minimumSizeOf(const Measures &m, int bars)
{
    double legend = m.legendFirstWidth;
    for (double entry : m.moreLegendWidths)
        legend = std::max(legend, entry);
    const double width = std::max({leftOfPlot(m) + m.minPlotWidth + m.valueWidth + m.margin,
                                   legend + 2 * m.margin, m.averageLabelWidth + 2 * m.margin});
    const double height = heightOnOneLine(m, bars) + (legendLines(m, width) - 1) * m.line;
    return {int(std::ceil(width)), int(std::ceil(height))};
}

ChartLayout layoutWith(const ChartData &data, const Measures &m, const QSizeF &wanted)
{
    const QSize minimum = minimumSizeOf(m, int(data.bars.size()));
    const QSizeF size(std::max(wanted.width(), double(minimum.width())),
                      std::max(wanted.height(), double(minimum.height())));

    ChartLayout layout;
    const int count = int(data.bars.size());
    const int lines = legendLines(m, size.width());
    const double below = (lines - 1) * m.line; // what the legend's further lines push down
    const double plotTop = m.plotTop + below;
    // Rows share out the height the chart is given, so the chart fills its space.
    const double spare = size.height() - std::ceil(heightOnOneLine(m, count) + below);
    layout.rowHeight = count > 0 ? std::floor(m.rowHeight + spare / count) : m.rowHeight;
    layout.labelRight = m.margin + m.nameWidth;

    const double plotLeft = leftOfPlot(m);
    const double plotRight = size.width() - m.margin - m.valueWidth;
    layout.scale = (plotRight - plotLeft) / (m.high - m.low);
    layout.zeroX = std::round(plotLeft - m.low * layout.scale);
    layout.averageX = layout.zeroX + finiteOrZero(data.averageImportance) * layout.scale;
    layout.plot = QRectF(plotLeft, plotTop, plotRight - plotLeft, count * layout.rowHeight);

    // Bars no thicker than two and a half lines, however tall the rows grow; under their value's
    // line where there are whiskers or bands, and over their band.
    const double valueLine = m.valuesAbove ? m.line : 0.0;
    const double bandRoom = m.rounding ? m.band + 1 : 0.0;
    const double barHeight =
        std::round(std::min((layout.rowHeight - valueLine - bandRoom) * 0.6, 2.5 * m.line));
    for (int i = 0; i < count; ++i) {
        const double rowTop = plotTop + i * layout.rowHeight;
        const double top =
            rowTop + valueLine + (layout.rowHeight - valueLine - barHeight - bandRoom) / 2;
        const double end = std::round(layout.zeroX + finiteOrZero(data.bars[i].d) * layout.scale);
        layout.bars.append(QRectF(layout.zeroX, std::round(top), end - layout.zeroX, barHeight));
        const ChartBar &bar = data.bars[i];
        // The value at the bar's end: on its own line above bar and whisker where there are
        // whiskers, else beside the end, in the row's middle.
        const double width = m.valueWidths[i];
        const bool leftOfEnd = bar.d < 0.0;
        const double x = leftOfEnd ? end - m.gap / 2 - width : end + m.gap / 2;
        const double y = m.valuesAbove ? rowTop : rowTop + (layout.rowHeight - m.line) / 2;
        layout.valueLabels.append(QRectF(x, y, width, m.line));
        if (bar.hasInterval) {
            const double y = std::round(top + barHeight / 2);
            layout.whiskers.append(
                QLineF(std::round(layout.zeroX + finiteOrZero(bar.lower) * layout.scale), y,
                       std::round(layout.zeroX + finiteOrZero(bar.upper) * layout.scale), y));
        }
        if (bar.hasRounding) {
            const double low =
                std::round(layout.zeroX + finiteOrZero(bar.roundingLow) * layout.scale);
            const double high =
                std::round(layout.zeroX + finiteOrZero(bar.roundingHigh) * layout.scale);
            // A pixel wide at least, so a range too narrow to see still shows where it lies.
            layout.roundingBands.append(QRectF(std::min(low, high), std::round(top) + barHeight + 1,
                                               std::max(1.0, std::abs(high - low)), m.band));
        }
    }

    layout.legend = QRectF(m.margin, m.margin, size.width() - 2 * m.margin, m.line * lines);
    if (m.roundingLegendWidth > 0) {
        const LegendSpot spot = legendSpots(m, size.width()).back();
        layout.roundingLegend =
            QRectF(layout.legend.left() + spot.x, layout.legend.top() + spot.line * m.line,
                   m.roundingLegendWidth, m.line);
    }
    const double axisY = layout.plot.bottom() + m.gap / 2;
    for (double tick = m.low; tick <= m.high + m.step / 1000; tick += m.step) {
        const double value = std::abs(tick) < m.step / 1000 ? 0.0 : tick;
        layout.ticks.append(value);
        const double x = std::round(layout.zeroX + value * layout.scale);
        const double width = m.tickLabelWidth;
        layout.tickLabels.append(QRectF(x - width / 2, axisY + m.gap / 2, width, m.line));
    }
    layout.axisTitle = QRectF(layout.plot.left(), axisY + m.gap / 2 + m.line + m.gap / 2,
                              layout.plot.width(), m.line);
    const double labelLeft = std::clamp(layout.averageX - m.averageLabelWidth / 2, m.margin,
                                        size.width() - m.margin - m.averageLabelWidth);
    layout.averageLabel =
        QRectF(labelLeft, m.margin + m.line + below + m.gap, m.averageLabelWidth, m.line);
    return layout;
}

void paintLegend(QPainter &painter, const ChartLayout &layout, const Measures &m,
                 const ChartData &data)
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
    entry(kImportantColour, data.importantLegend);
    entry(kNotImportantColour, data.notImportantLegend);
    const QVector<LegendSpot> spots = legendSpots(m, layout.legend.width() + 2 * m.margin);
    if (m.intervalLegendWidth > 0) {
        // Where it fits: on the bars' line or on a line of its own.
        const LegendSpot &spot = spots.front();
        const double top = layout.legend.top() + spot.line * m.line;
        x = layout.legend.left() + spot.x;
        // A whisker as the chart draws them, then what it shows.
        const double y = std::round(top + m.line / 2);
        const double cap = std::max(2.0, std::round(m.swatch / 3));
        painter.drawLine(QLineF(x, y, x + 2 * m.swatch, y));
        painter.drawLine(QLineF(x, y - cap, x, y + cap));
        painter.drawLine(QLineF(x + 2 * m.swatch, y - cap, x + 2 * m.swatch, y + cap));
        x += 2 * m.swatch + m.gap / 2;
        painter.drawText(QRectF(x, top, m.intervalLegendWidth, m.line),
                         Qt::AlignLeft | Qt::AlignVCenter, data.intervalLegend);
    }
    if (m.roundingLegendWidth > 0) {
        // A band as the chart draws them, then what it shows.
        const QRectF &entry = layout.roundingLegend;
        const double y = std::round(entry.center().y() - m.band / 2);
        painter.fillRect(QRectF(entry.left(), y, 2 * m.swatch, m.band), kRoundingColour);
        painter.drawText(QRectF(entry.left() + 2 * m.swatch + m.gap / 2, entry.top(),
                                m.roundingLegendWidth - 2 * m.swatch - m.gap / 2 + 1, m.line),
                         Qt::AlignLeft | Qt::AlignVCenter, data.roundingLegend);
    }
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

QString averageLabelOf(const ChartData &data)
{
    return data.averageLabel.isEmpty()
               ? averageLabelText(data.averageImportance)
               : data.averageLabel + QStringLiteral(" = ") +
                     varimond::toQString(varimond::formatThousandths(data.averageImportance));
}

QString barValueText(double d)
{
    return varimond::toQString(varimond::formatSignedThousandths(d));
}

QVector<double> axisTicks(double low, double high, int count)
{
    if (!(high > low) || count < 1)
        return {low};
    const double raw = (high - low) / count;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    double step = 10 * power;
    for (double factor : {1.0, 2.0, 2.5, 5.0}) {
        if (factor * power >= raw - 1e-12 * power) {
            step = factor * power;
            break;
        }
    }
    const double first = std::floor(low / step + 1e-9) * step;
    const double last = std::ceil(high / step - 1e-9) * step;
    QVector<double> ticks;
    for (int i = 0; first + i * step <= last + step / 1000; ++i) {
        const double tick = first + i * step;
        ticks.append(std::abs(tick) < step / 1000 ? 0.0 : tick);
    }
    return ticks;
}

QString tickLabelText(double value, double step)
{
    if (value == 0.0)
        return QStringLiteral("0"); // the axis's origin, as printed
    int decimals = 0;
    while (decimals < 6 && std::abs(step * std::pow(10.0, decimals) -
                                    std::round(step * std::pow(10.0, decimals))) > 1e-9)
        ++decimals;
    QString text = varimond::toQString(varimond::formatDecimals(value, decimals));
    if (text.startsWith(u'-'))
        text.replace(0, 1, QChar(0x2212));
    return text;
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
    paintLegend(painter, layout, m, data);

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
    painter.drawText(layout.averageLabel, Qt::AlignCenter, averageLabelOf(data));

    for (int i = 0; i < data.bars.size(); ++i)
        painter.fillRect(layout.bars[i].normalized(),
                         data.bars[i].important ? kImportantColour : kNotImportantColour);
    for (const QRectF &band : layout.roundingBands)
        painter.fillRect(band, kRoundingColour);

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
    // The axis under the bars, its ticks at round values, their labels and its title.
    const double axisY = std::round(layout.plot.bottom() + m.gap / 2);
    painter.fillRect(QRectF(layout.plot.left(), axisY, layout.plot.width() + 1, 1), Qt::black);
    for (double tick : layout.ticks)
        painter.fillRect(
            QRectF(std::round(layout.zeroX + tick * layout.scale), axisY, 1, m.gap / 2), Qt::black);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::black);
    for (int t = 0; t < layout.ticks.size(); ++t)
        painter.drawText(layout.tickLabels[t], Qt::AlignHCenter | Qt::AlignTop,
                         tickLabelText(layout.ticks[t], m.step));
    painter.drawText(layout.axisTitle, Qt::AlignHCenter | Qt::AlignTop, data.axisTitle);

    // Only the rows that show: a tall chart in a scroll area repaints a window's worth of rows.
    const QRectF shown = shownArea(painter);
    for (int i = 0; i < data.bars.size(); ++i) {
        const ChartBar &bar = data.bars[i];
        const double rowTop = layout.plot.top() + i * layout.rowHeight;
        if (rowTop > shown.bottom() || rowTop + layout.rowHeight < shown.top())
            continue;
        const QRectF row(0, rowTop, all.width(), layout.rowHeight);

        const QString name = fm.elidedText(bar.name, Qt::ElideRight, m.nameWidth);
        painter.drawText(QRectF(m.margin, row.top(), m.nameWidth, row.height()),
                         Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, name);

        // The value at the bar's end, on white, so the 1/p line never crosses it.
        const QRectF &box = layout.valueLabels[i];
        painter.fillRect(box, Qt::white);
        painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, barValueText(bar.d));
    }
    painter.restore();
}
