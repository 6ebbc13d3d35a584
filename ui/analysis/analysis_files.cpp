// The analysis window's exports: formats by extension or by the dialog's choice, and whole-file
// writes.
#include "ui/analysis/analysis_files.h"

#include <QDir>
#include <QFileInfo>
#include <QMimeData>
#include <QSaveFile>

namespace
{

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
