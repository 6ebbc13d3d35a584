// The analysis of a run as text that other programs take: CSV, tab-separated text, an HTML
// table and JSON.
#pragma once

#include "engine/analysis/run_analysis.h"

#include <string>
#include <string_view>

namespace varimond
{

// The table's column headings, in order, shared by the CSV, the tab-separated text and the HTML
// table: the predictor's name, beta and r as read, their product, the Pratt value d, d as a
// percentage of the R-square, the rank by d (1 = largest) and whether d exceeds 1/p.
inline constexpr const char *kAnalysisColumns[] = {
    "Predictor", "beta", "r", "beta x r", "Pratt d", "% of R-square", "Rank", "Important"};
inline constexpr int kAnalysisColumnCount = 8;

// RFC 4180: UTF-8 with a byte-order mark, a header row, one row per predictor in file order,
// every line ending in CR LF, fields quoted when they hold a comma, a quote, CR or LF (quotes
// doubled). A name that begins with =, +, -, @, a tab or a CR gets a leading apostrophe, so a
// spreadsheet never runs it as a formula. Numbers are plain decimal text at full precision
// ("0.18", "0.12857142857142856"), whatever the user's locale; Important is "yes" or "no".
std::string analysisCsv(const RunAnalysis &analysis);

// The same table for the clipboard: a header row, cells separated by tabs, lines ending in LF,
// no byte-order mark. Numbers in the report's form ("+.180"; the percentage to one decimal,
// "64.5"). Tabs, CR and LF inside a name become blanks, so cells never shift.
std::string analysisTsv(const RunAnalysis &analysis);

// One <table> element with a <thead> row of headings and a <tbody> row per predictor, values as
// in analysisTsv, numbers aligned right; names escaped, never taken as markup.
std::string analysisHtmlTable(const RunAnalysis &analysis);

// A JSON object: p, the typed R-square (text and value), the average importance, whether the
// data were out of bounds, the predictors (texts as read and every value), the two sums, the
// consistency check and the notes. Numbers at full precision (the shortest text that reads back
// as the same double); a value without a decimal form (infinite, NaN) is null. fileName, when not
// empty, is included as "file". Keys and note kinds are listed in the source.
std::string analysisJson(const RunAnalysis &analysis, std::string_view fileName = {});

const char *noteKindName(NoteKind kind); // "negative-share", …

} // namespace varimond
