// The engine's table texts wrapped for the window's exports.
#include "ui/analysis/analysis_table_text.h"

#include "engine/analysis/analysis_export.h"
#include "engine/matrix/matrix_analysis_table.h"
#include "engine/text/cell_text.h"
#include "toolkit/qt_text.h"
#include "ui/analysis/analysis_view.h"

#include <QStringList>

namespace
{

QString escaped(const QString &text)
{
    return varimond::toQString(varimond::htmlEscaped(varimond::toStdString(text)));
}

// A whole page: the heading's lines as paragraphs, then the table.
QString htmlPage(const QString &title, const QString &heading, const std::string &table)
{
    QString page = QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n"
                                  "<title>Analysis of ") +
                   escaped(title) + QStringLiteral("</title>\n</head>\n<body>\n");
    const QStringList lines = heading.split(u'\n');
    for (const QString &line : lines)
        page += QStringLiteral("<p>") + escaped(line) + QStringLiteral("</p>\n");
    page += varimond::toQString(table);
    page += QStringLiteral("\n</body>\n</html>\n");
    return page;
}

QByteArray bytesOf(const std::string &text)
{
    return QByteArray(text.data(), qsizetype(text.size()));
}

} // namespace

QByteArray tableCsv(const varimond::AnalysedRun &run)
{
    return bytesOf(varimond::analysisCsv(run.analysis));
}

QString tableHtml(const varimond::AnalysedRun &run)
{
    return htmlPage(varimond::toQString(run.fileName), analysisHeading(run),
                    varimond::analysisHtmlTable(run.analysis));
}

QByteArray tableCsv(const MatrixResult &result)
{
    return bytesOf(varimond::matrixAnalysisCsv(result.analysis));
}

QString tableHtml(const MatrixResult &result)
{
    return htmlPage(result.source, analysisHeading(result),
                    varimond::matrixAnalysisHtmlTable(result.analysis));
}

QString tableTabSeparated(const MatrixResult &result)
{
    return varimond::toQString(varimond::matrixAnalysisTsv(result.analysis));
}

QString tableTabSeparated(const varimond::AnalysedRun &run)
{
    return varimond::toQString(varimond::analysisTsv(run.analysis));
}
