// The analysis window's exports: formats by extension or by the dialog's choice, the chart drawn
// onto an image, an SVG generator or a PDF writer, and whole-file writes.
#include "ui/analysis/analysis_files.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QMimeData>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSvgGenerator>

namespace
{

// Drawn at the screen's usual resolution, so the chart's text has the size it has on screen.
constexpr int kVectorDpi = 96;

struct FormatRow {
    const char *filter;
    const char *extension;
};

const FormatRow kTableFormats[] = {
    {"CSV (*.csv)", "csv"},
    {"HTML (*.html *.htm)", "html"},
    {"OpenDocument text (*.odt)", "odt"},
    {"Word document (*.docx)", "docx"},
};

const FormatRow kChartFormats[] = {
    {"PNG image (*.png)", "png"},
    {"SVG drawing (*.svg)", "svg"},
    {"PDF document (*.pdf)", "pdf"},
};

template <std::size_t N> QStringList filtersOf(const FormatRow (&rows)[N])
{
    QStringList filters;
    for (const FormatRow &row : rows)
        filters << QString::fromUtf8(row.filter);
    return filters;
}

// The row whose extension the path has (".htm" counts as HTML), or the chosen one.
template <std::size_t N>
int formatIndex(const FormatRow (&rows)[N], const QString &path, int chosen)
{
    QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("htm"))
        suffix = QStringLiteral("html");
    for (std::size_t i = 0; i < N; ++i) {
        if (suffix == QLatin1String(rows[i].extension))
            return int(i);
    }
    return chosen >= 0 && chosen < int(N) ? chosen : 0;
}

template <std::size_t N>
QString withExtensionOf(const FormatRow (&rows)[N], const QString &path, int index)
{
    if (!QFileInfo(path).suffix().isEmpty())
        return path;
    return path + u'.' + QLatin1String(rows[index].extension);
}

} // namespace

QStringList tableFilters()
{
    return filtersOf(kTableFormats);
}

QStringList chartFilters()
{
    return filtersOf(kChartFormats);
}

TableFormat tableFormatFor(const QString &path, int chosenFilter)
{
    return TableFormat(formatIndex(kTableFormats, path, chosenFilter));
}

ChartFormat chartFormatFor(const QString &path, int chosenFilter)
{
    return ChartFormat(formatIndex(kChartFormats, path, chosenFilter));
}

QString withExtension(const QString &path, TableFormat format)
{
    return withExtensionOf(kTableFormats, path, int(format));
}

QString withExtension(const QString &path, ChartFormat format)
{
    return withExtensionOf(kChartFormats, path, int(format));
}

QMimeData *tableMimeData(const QString &html, const QString &tabSeparated)
{
    auto *data = new QMimeData;
    data->setHtml(html);
    data->setText(tabSeparated);
    return data;
}

QImage chartImage(const ChartData &data, const QFont &font, const QSize &size, double pixelRatio)
{
    const QSize whole = size.expandedTo(chartMinimumSize(data, font));
    QImage image(whole * pixelRatio, QImage::Format_RGB32);
    image.setDevicePixelRatio(pixelRatio);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintChart(painter, whole, data, font);
    return image;
}

QByteArray chartFile(ChartFormat format, const ChartData &data, const QFont &font,
                     const QSize &size, double pixelRatio)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    switch (format) {
    case ChartFormat::Png:
        chartImage(data, font, size, pixelRatio).save(&buffer, "PNG");
        break;
    case ChartFormat::Svg: {
        QSvgGenerator generator;
        generator.setOutputDevice(&buffer);
        generator.setResolution(kVectorDpi);
        const QSize whole = size.expandedTo(chartMinimumSize(data, font, &generator));
        generator.setSize(whole);
        generator.setViewBox(QRect(QPoint(0, 0), whole));
        generator.setTitle(QStringLiteral("Pratt values"));
        QPainter painter(&generator);
        paintChart(painter, whole, data, font);
        break;
    }
    case ChartFormat::Pdf: {
        QPdfWriter writer(&buffer);
        writer.setResolution(kVectorDpi);
        writer.setTitle(QStringLiteral("Pratt values"));
        writer.setCreator(QStringLiteral("Varimond"));
        const QSize whole = size.expandedTo(chartMinimumSize(data, font, &writer));
        // One page exactly the chart's size: 96 pixels to the inch, 72 points.
        writer.setPageLayout(
            QPageLayout(QPageSize(QSizeF(whole) * 72.0 / kVectorDpi, QPageSize::Point),
                        QPageLayout::Portrait, QMarginsF()));
        QPainter painter(&writer);
        paintChart(painter, whole, data, font);
        break;
    }
    }
    return bytes;
}

bool saveWhole(const QString &path, const QByteArray &bytes, QString *reason)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *reason = file.errorString();
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        *reason = file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        *reason = file.errorString();
        return false;
    }
    return true;
}

QString saveFailedMessage(const QString &path, const QString &reason)
{
    return QStringLiteral("The file \"%1\" could not be saved: %2.")
        .arg(QDir::toNativeSeparators(path), reason);
}
