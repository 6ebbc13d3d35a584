// The fixed-layout report of a correlation matrix's analysis, for the command line.
#pragma once

#include "engine/matrix/matrix_analysis.h"
#include "engine/text/report_lines.h"

#include <string>

namespace varimond
{

struct MatrixReportInput {
    const MatrixAnalysis &analysis;
    std::string fileName;
    DateTimeText dateTime;
};

// The whole report, every line ending in CR LF as the run's report does: the date, the file, that
// the values come from a matrix, the criterion and n; a table of beta, r, Pratt's d and general
// dominance; R-square (adjusted with n); the notes; and with intervals a second table of their
// bounds with the level, the draws and the seed.
std::string buildMatrixReport(const MatrixReportInput &input);

} // namespace varimond
