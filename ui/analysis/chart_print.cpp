// The printed chart: laid out at the size its labels need, then scaled to the chosen width, so
// the width is exact whatever the names' lengths.
#include "ui/analysis/chart_print.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <cmath>

namespace
{

// Logical pixels are 1/96 inch, as on a screen at 100 %, so point sizes read as on screen.
constexpr double kLogicalDpi = 96.0;
// An SVG's units are tenths of a millimetre, so both widths are whole numbers of them.
constexpr int kSvgDpi = 254;
constexpr double kCmPerInch = 2.54;
constexpr double kPrintPointSize = 8.0;

double logicalWidth(const ChartPrint &print, double unitsPerInch = kLogicalDpi)
{
    return print.widthCm / kCmPerInch * unitsPerInch;
}

// The chart's own size in logical pixels: at least as wide as the print, wide enough for its
// labels.
QSizeF naturalSize(const ChartData &data, const QFont &font, const QPaintDevice *device,
                   double unitsPerInch)
{
    const QSize minimum = chartMinimumSize(data, font, device);
    return QSizeF(std::max(double(minimum.width()), logicalWidth(ChartPrint{}, unitsPerInch)),
                  minimum.height());
}

// Paints the chart so that its natural width fills `width` logical pixels exactly.
double paintScaled(QPainter &painter, const ChartData &data, const QFont &font, double width,
                   const QPaintDevice *device, double unitsPerInch = kLogicalDpi)
{
    QSizeF natural = naturalSize(data, font, device, unitsPerInch);
    natural.setWidth(std::max(natural.width(), width));
    const double scale = width / natural.width();
    painter.scale(scale, scale);
    paintChart(painter, natural, data, font);
    return natural.height() * scale;
}

double printedLogicalHeight(const ChartData &data, const QFont &font, const ChartPrint &print,
                            const QPaintDevice *device, double unitsPerInch = kLogicalDpi)
{
    const double width = logicalWidth(print, unitsPerInch);
    QSizeF natural = naturalSize(data, font, device, unitsPerInch);
    natural.setWidth(std::max(natural.width(), width));
    return natural.height() * width / natural.width();
}

void atLogicalDpi(QImage &image)
{
    image.setDotsPerMeterX(int(std::lround(kLogicalDpi / 0.0254)));
    image.setDotsPerMeterY(int(std::lround(kLogicalDpi / 0.0254)));
}

} // namespace

QFont printFont(const QFont &screenFont)
{
    QFont font = screenFont;
    font.setPointSizeF(kPrintPointSize);
    return font;
}

QSize printedPixelSize(const ChartData &data, const QFont &screenFont, const ChartPrint &print)
{
    const double ratio = print.dpi / kLogicalDpi;
    QImage probe(1, 1, QImage::Format_RGB32);
    atLogicalDpi(probe);
    const double height = printedLogicalHeight(data, printFont(screenFont), print, &probe);
    return QSize(int(std::lround(logicalWidth(print) * ratio)), int(std::ceil(height * ratio)));
}

QImage printedChartImage(const ChartData &data, const QFont &screenFont, const ChartPrint &print)
{
    const QFont font = printFont(screenFont);
    const double ratio = print.dpi / kLogicalDpi;
    QImage image(printedPixelSize(data, screenFont, print), QImage::Format_RGB32);
    // Drawn at 96 logical pixels to the inch; recorded at the chosen resolution.
    atLogicalDpi(image);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.scale(ratio, ratio);
        paintScaled(painter, data, font, logicalWidth(print), &image);
    }
    image.setDotsPerMeterX(int(std::lround(print.dpi / 0.0254)));
    image.setDotsPerMeterY(int(std::lround(print.dpi / 0.0254)));
    return image;
}

QByteArray printedChartFile(ChartFormat format, const ChartData &data, const QFont &screenFont,
                            const ChartPrint &print)
{
    const QFont font = printFont(screenFont);
    const QString title =
        print.dominance ? QStringLiteral("General dominance weights") : QStringLiteral("Pratt's d");
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    switch (format) {
    case ChartFormat::Png:
        printedChartImage(data, screenFont, print).save(&buffer, "PNG");
        break;
    case ChartFormat::Svg: {
        QSvgGenerator generator;
        generator.setOutputDevice(&buffer);
        generator.setResolution(kSvgDpi);
        const QSize size(
            int(std::lround(logicalWidth(print, kSvgDpi))),
            int(std::ceil(printedLogicalHeight(data, font, print, &generator, kSvgDpi))));
        generator.setSize(size);
        generator.setViewBox(QRect(QPoint(0, 0), size));
        generator.setTitle(title);
        QPainter painter(&generator);
        paintScaled(painter, data, font, size.width(), &generator, kSvgDpi);
        break;
    }
    case ChartFormat::Pdf: {
        QPdfWriter writer(&buffer);
        writer.setResolution(int(kLogicalDpi));
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Varimond"));
        const double height = printedLogicalHeight(data, font, print, &writer);
        // One page exactly the chart's size: the chosen width, in points.
        writer.setPageLayout(QPageLayout(
            QPageSize(QSizeF(print.widthCm / kCmPerInch * 72.0, height / kLogicalDpi * 72.0),
                      QPageSize::Point),
            QPageLayout::Portrait, QMarginsF()));
        QPainter painter(&writer);
        paintScaled(painter, data, font, logicalWidth(print), &writer);
        break;
    }
    }
    return bytes;
}
