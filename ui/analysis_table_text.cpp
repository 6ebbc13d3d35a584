// The engine's table texts wrapped for the window's exports.
#include "ui/analysis_table_text.h"

#include "engine/analysis_export.h"
#include "toolkit/qt_text.h"
#include "ui/analysis_view.h"

#include <QStringList>

// Turns a run into the CSV, HTML and tab-separated forms of its table. The engine makes the table
// itself in each of them; only the HTML gets more around it, a full page with the run's heading
// above the table.
QByteArray tableCsv(const varimond::AnalysedRun &run)
{
    const std::string csv = varimond::analysisCsv(run.analysis);
    return QByteArray(csv.data(), qsizetype(csv.size()));
}

QString tableHtml(const varimond::AnalysedRun &run)
{
    // File name and heading are plain text, so they are escaped before they join the markup.
    const auto escaped = [](const QString &text) {
        return varimond::toQString(varimond::htmlEscaped(varimond::toStdString(text)));
    };
    QString page = QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n"
                                  "<title>Analysis of ") +
                   escaped(varimond::toQString(run.fileName)) +
                   QStringLiteral("</title>\n</head>\n<body>\n");
    const QStringList lines = analysisViewOf(run).heading.split(u'\n');
    for (const QString &line : lines)
        page += QStringLiteral("<p>") + escaped(line) + QStringLiteral("</p>\n");
    // Already markup, so it must not go through escaped.
    page += varimond::toQString(varimond::analysisHtmlTable(run.analysis));
    page += QStringLiteral("\n</body>\n</html>\n");
    return page;
}

QString tableTabSeparated(const varimond::AnalysedRun &run)
{
    return varimond::toQString(varimond::analysisTsv(run.analysis));
}
