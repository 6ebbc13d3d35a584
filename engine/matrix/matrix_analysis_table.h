// The analysis of a correlation matrix as a table: the run table's columns, then general
// dominance and, given the sample size, the interval bounds; and that table as CSV,
// tab-separated text and HTML.
#pragma once

#include "engine/matrix/matrix_analysis.h"

#include <string>
#include <vector>

namespace varimond
{

// In the order they are shown; the first eight are the run table's (kAnalysisColumns).
enum class MatrixColumn {
    Name,
    Beta,
    R,
    Product,
    D,
    Percent,
    Rank,
    Important,
    Dominance,
    DLower,
    DUpper,
    DominanceLower,
    DominanceUpper,
};

struct MatrixTableRow {
    std::string name;
    double beta = 0;
    double r = 0;
    double product = 0; // beta × r
    double d = 0;
    double percent = 0;     // d × 100
    int rank = 0;           // by d, 1 = largest; equal d share a rank
    bool important = false; // d > 1/p
    double dominance = 0;
    double dLower = 0;
    double dUpper = 0;
    double dominanceLower = 0;
    double dominanceUpper = 0;
};

// The columns the analysis fills: dominance only when it was computed, bounds only with
// intervals.
std::vector<MatrixColumn> matrixColumns(const MatrixAnalysis &analysis);
// "General dominance", "Pratt d lower 95%", …
std::string matrixColumnHeading(MatrixColumn column, double level = kDefaultLevel);
std::vector<MatrixTableRow> matrixTableRows(const MatrixAnalysis &analysis);

// The number behind a cell (the rank; 1 or 0 for Important), and its text as the report writes
// it ("+.129", "64.5", "yes"); the name for Name.
double matrixCellValue(const MatrixTableRow &row, MatrixColumn column);
std::string matrixCellText(const MatrixTableRow &row, MatrixColumn column);

// As analysisCsv, analysisTsv and analysisHtmlTable write a run's table, with the matrix's
// columns.
std::string matrixAnalysisCsv(const MatrixAnalysis &analysis);
std::string matrixAnalysisTsv(const MatrixAnalysis &analysis);
std::string matrixAnalysisHtmlTable(const MatrixAnalysis &analysis);

} // namespace varimond
