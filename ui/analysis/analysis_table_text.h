// The analysis table as the engine writes it, in the forms the window exports: CSV bytes, an
// HTML page and tab-separated text.
#pragma once

#include "engine/run/run_window.h"
#include "ui/matrix/matrix_result.h"

#include <QByteArray>
#include <QString>

QByteArray tableCsv(const varimond::AnalysedRun &run);
// A whole HTML page: the run's heading as paragraphs, then the table; every text escaped.
QString tableHtml(const varimond::AnalysedRun &run);
QString tableTabSeparated(const varimond::AnalysedRun &run);

// The same for a correlation matrix's analysis, with its extra columns.
QByteArray tableCsv(const MatrixResult &result);
QString tableHtml(const MatrixResult &result);
QString tableTabSeparated(const MatrixResult &result);
