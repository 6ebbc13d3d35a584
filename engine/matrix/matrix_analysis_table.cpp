// The analysis of a correlation matrix as a table and as CSV, tab-separated text and HTML.
#include "engine/matrix/matrix_analysis_table.h"

#include "engine/analysis/analysis_export.h"
#include "engine/analysis/rank_by_d.h"
#include "engine/text/cell_text.h"
#include "engine/text/number_text.h"

namespace varimond
{

namespace
{

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

} // namespace

std::vector<MatrixColumn> matrixColumns(const MatrixAnalysis &analysis)
{
    std::vector<MatrixColumn> columns = {
        MatrixColumn::Name, MatrixColumn::Beta,    MatrixColumn::R,    MatrixColumn::Product,
        MatrixColumn::D,    MatrixColumn::Percent, MatrixColumn::Rank, MatrixColumn::Important};
    if (analysis.hasDominance())
        columns.push_back(MatrixColumn::Dominance);
    if (analysis.hasIntervals()) {
        columns.push_back(MatrixColumn::DLower);
        columns.push_back(MatrixColumn::DUpper);
        if (analysis.hasDominance()) {
            columns.push_back(MatrixColumn::DominanceLower);
            columns.push_back(MatrixColumn::DominanceUpper);
        }
    }
    return columns;
}

std::string matrixColumnHeading(MatrixColumn column, double level)
{
    const auto index = static_cast<int>(column);
    if (index < kAnalysisColumnCount)
        return kAnalysisColumns[index];
    switch (column) {
    case MatrixColumn::Dominance:
        return "General dominance";
    case MatrixColumn::DLower:
        return "Pratt d lower " + formatPercentTenths(level);
    case MatrixColumn::DUpper:
        return "Pratt d upper " + formatPercentTenths(level);
    case MatrixColumn::DominanceLower:
        return "Dominance lower " + formatPercentTenths(level);
    case MatrixColumn::DominanceUpper:
        return "Dominance upper " + formatPercentTenths(level);
    default:
        return {};
    }
}

std::vector<MatrixTableRow> matrixTableRows(const MatrixAnalysis &analysis)
{
    std::vector<MatrixTableRow> rows;
    const double average = analysis.predictors.empty() ? 0.0 : 1.0 / analysis.predictors.size();
    for (const MatrixPredictorResult &x : analysis.predictors) {
        MatrixTableRow row;
        row.name = x.name;
        row.beta = x.beta;
        row.r = x.r;
        row.product = x.beta * x.r;
        row.d = x.d;
        row.percent = x.d * 100;
        row.important = x.d > average;
        row.dominance = x.dominance.value_or(0.0);
        if (x.dInterval) {
            row.dLower = x.dInterval->lower;
            row.dUpper = x.dInterval->upper;
        }
        if (x.dominanceInterval) {
            row.dominanceLower = x.dominanceInterval->lower;
            row.dominanceUpper = x.dominanceInterval->upper;
        }
        rows.push_back(row);
    }
    rankByD(rows);
    return rows;
}

double matrixCellValue(const MatrixTableRow &row, MatrixColumn column)
{
    switch (column) {
    case MatrixColumn::Name:
        return 0;
    case MatrixColumn::Beta:
        return row.beta;
    case MatrixColumn::R:
        return row.r;
    case MatrixColumn::Product:
        return row.product;
    case MatrixColumn::D:
        return row.d;
    case MatrixColumn::Percent:
        return row.percent;
    case MatrixColumn::Rank:
        return row.rank;
    case MatrixColumn::Important:
        return row.important ? 1 : 0;
    case MatrixColumn::Dominance:
        return row.dominance;
    case MatrixColumn::DLower:
        return row.dLower;
    case MatrixColumn::DUpper:
        return row.dUpper;
    case MatrixColumn::DominanceLower:
        return row.dominanceLower;
    case MatrixColumn::DominanceUpper:
        return row.dominanceUpper;
    }
    return 0;
}

std::string matrixCellText(const MatrixTableRow &row, MatrixColumn column)
{
    switch (column) {
    case MatrixColumn::Name:
        return row.name;
    case MatrixColumn::Percent:
        return formatDecimals(row.percent, 1);
    case MatrixColumn::Rank:
        return std::to_string(row.rank);
    case MatrixColumn::Important:
        return row.important ? "yes" : "no";
    default:
        return formatSignedThousandths(matrixCellValue(row, column));
    }
}

std::string matrixAnalysisCsv(const MatrixAnalysis &analysis)
{
    const std::vector<MatrixColumn> columns = matrixColumns(analysis);
    std::string csv = kByteOrderMark;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (i > 0)
            csv += ',';
        csv += csvField(matrixColumnHeading(columns[i], analysis.level));
    }
    csv += "\r\n";
    for (const MatrixTableRow &row : matrixTableRows(analysis)) {
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (i > 0)
                csv += ',';
            switch (columns[i]) {
            case MatrixColumn::Name:
                csv += csvTextField(row.name);
                break;
            case MatrixColumn::Rank:
            case MatrixColumn::Important:
                csv += matrixCellText(row, columns[i]);
                break;
            default:
                csv += formatPlain(matrixCellValue(row, columns[i]));
            }
        }
        csv += "\r\n";
    }
    return csv;
}

std::string matrixAnalysisTsv(const MatrixAnalysis &analysis)
{
    const std::vector<MatrixColumn> columns = matrixColumns(analysis);
    std::string tsv;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (i > 0)
            tsv += '\t';
        tsv += matrixColumnHeading(columns[i], analysis.level);
    }
    tsv += '\n';
    for (const MatrixTableRow &row : matrixTableRows(analysis)) {
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (i > 0)
                tsv += '\t';
            tsv += tsvCell(matrixCellText(row, columns[i]));
        }
        tsv += '\n';
    }
    return tsv;
}

std::string matrixAnalysisHtmlTable(const MatrixAnalysis &analysis)
{
    const std::vector<MatrixColumn> columns = matrixColumns(analysis);
    std::string html = "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\n<thead><tr>";
    for (MatrixColumn column : columns)
        html += "<th>" + htmlEscaped(matrixColumnHeading(column, analysis.level)) + "</th>";
    html += "</tr></thead>\n<tbody>\n";
    for (const MatrixTableRow &row : matrixTableRows(analysis)) {
        html += "<tr>";
        for (MatrixColumn column : columns) {
            html += column == MatrixColumn::Name ? "<td>" : "<td align=\"right\">";
            html += htmlEscaped(matrixCellText(row, column));
            html += "</td>";
        }
        html += "</tr>\n";
    }
    html += "</tbody>\n</table>\n";
    return html;
}

} // namespace varimond
