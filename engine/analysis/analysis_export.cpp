// The analysis of a run as CSV, tab-separated text, an HTML table and JSON.
#include "engine/analysis/analysis_export.h"

#include "engine/text/cell_text.h"
#include "engine/text/json_text.h"
#include "engine/text/number_text.h"

namespace varimond
{

namespace
{

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

const char *yesNo(bool value)
{
    return value ? "yes" : "no";
}

// The cells of one predictor as the window and the report show them.
struct ShownRow {
    std::string cells[kAnalysisColumnCount];
};

ShownRow shownRow(const PredictorAnalysis &x)
{
    return {{x.name, formatSignedThousandths(x.beta), formatSignedThousandths(x.r),
             formatSignedThousandths(x.product), formatSignedThousandths(x.d),
             formatDecimals(x.percent, 1), std::to_string(x.rank), yesNo(x.important)}};
}

// Plain decimal text that every spreadsheet reads as a number; no exponent.
std::string csvNumber(double value)
{
    return formatPlain(value);
}

} // namespace

const char *noteKindName(NoteKind kind)
{
    switch (kind) {
    case NoteKind::NegativeShare:
        return "negative-share";
    case NoteKind::ShareAboveOne:
        return "share-above-one";
    case NoteKind::BetaReadInPart:
        return "beta-read-in-part";
    case NoteKind::RReadInPart:
        return "r-read-in-part";
    }
    return "note";
}

std::string analysisCsv(const RunAnalysis &analysis)
{
    std::string csv = kByteOrderMark;
    csv.reserve(200 + analysis.predictors.size() * 120);
    for (int i = 0; i < kAnalysisColumnCount; ++i) {
        if (i > 0)
            csv += ',';
        csv += csvField(kAnalysisColumns[i]);
    }
    csv += "\r\n";
    for (const PredictorAnalysis &x : analysis.predictors) {
        csv += csvTextField(x.name);
        for (double value : {x.beta, x.r, x.product, x.d, x.percent}) {
            csv += ',';
            csv += csvNumber(value);
        }
        csv += ',';
        csv += std::to_string(x.rank);
        csv += ',';
        csv += yesNo(x.important);
        csv += "\r\n";
    }
    return csv;
}

std::string analysisTsv(const RunAnalysis &analysis)
{
    std::string tsv;
    tsv.reserve(100 + analysis.predictors.size() * 60);
    for (int i = 0; i < kAnalysisColumnCount; ++i) {
        if (i > 0)
            tsv += '\t';
        tsv += kAnalysisColumns[i];
    }
    tsv += '\n';
    for (const PredictorAnalysis &x : analysis.predictors) {
        const ShownRow row = shownRow(x);
        for (int i = 0; i < kAnalysisColumnCount; ++i) {
            if (i > 0)
                tsv += '\t';
            tsv += tsvCell(row.cells[i]);
        }
        tsv += '\n';
    }
    return tsv;
}

std::string analysisHtmlTable(const RunAnalysis &analysis)
{
    std::string html = "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\n<thead><tr>";
    html.reserve(200 + analysis.predictors.size() * 200);
    for (const char *heading : kAnalysisColumns) {
        html += "<th>";
        html += htmlEscaped(heading);
        html += "</th>";
    }
    html += "</tr></thead>\n<tbody>\n";
    for (const PredictorAnalysis &x : analysis.predictors) {
        const ShownRow row = shownRow(x);
        html += "<tr><td>";
        html += htmlEscaped(row.cells[0]);
        html += "</td>";
        for (int i = 1; i < kAnalysisColumnCount; ++i) {
            html += "<td align=\"right\">";
            html += htmlEscaped(row.cells[i]);
            html += "</td>";
        }
        html += "</tr>\n";
    }
    html += "</tbody>\n</table>\n";
    return html;
}

// Keys: file (optional), p, r_square_text, r_square, average_importance, out_of_bounds,
// predictors [{name, beta_text, r_text, beta, r, product, d, percent, rank, important,
// beta_half_unit, r_half_unit}], sum_of_products, sum_of_shares, consistency {checked,
// sum_of_products, difference, r_square_half_unit, max_rounding, four_sigma, tolerance,
// flagged}, notes [{kind, predictor (index into predictors, from 0), text}].
std::string analysisJson(const RunAnalysis &analysis, std::string_view fileName)
{
    std::string json = "{";
    json.reserve(600 + analysis.predictors.size() * 300 + analysis.notes.size() * 300);
    if (!fileName.empty())
        appendJsonField(json, "file", jsonString(fileName));
    appendJsonField(json, "p", std::to_string(analysis.p));
    appendJsonField(json, "r_square_text", jsonString(analysis.rSquareText));
    appendJsonNumbers(
        json, {{"r_square", analysis.rSquare}, {"average_importance", analysis.averageImportance}});
    appendJsonField(json, "out_of_bounds", jsonBool(analysis.outOfBounds));

    appendJsonField(json, "predictors", "[");
    for (const PredictorAnalysis &x : analysis.predictors) {
        appendJsonElement(json, "{");
        appendJsonField(json, "name", jsonString(x.name));
        appendJsonField(json, "beta_text", jsonString(x.betaText));
        appendJsonField(json, "r_text", jsonString(x.rText));
        appendJsonNumbers(json, {{"beta", x.beta},
                                 {"r", x.r},
                                 {"product", x.product},
                                 {"d", x.d},
                                 {"percent", x.percent}});
        appendJsonField(json, "rank", std::to_string(x.rank));
        appendJsonField(json, "important", jsonBool(x.important));
        appendJsonNumbers(json, {{"beta_half_unit", x.betaHalfUnit}, {"r_half_unit", x.rHalfUnit}});
        json += '}';
    }
    json += ']';
    appendJsonNumbers(json, {{"sum_of_products", analysis.sumOfProducts},
                             {"sum_of_shares", analysis.sumOfShares}});

    const ConsistencyCheck &check = analysis.consistency;
    appendJsonField(json, "consistency", "{");
    appendJsonField(json, "checked", jsonBool(check.checked));
    appendJsonNumbers(json, {{"sum_of_products", check.sumOfProducts},
                             {"difference", check.difference},
                             {"r_square_half_unit", check.rSquareHalfUnit},
                             {"max_rounding", check.maxRounding},
                             {"four_sigma", check.fourSigma},
                             {"tolerance", check.tolerance}});
    appendJsonField(json, "flagged", jsonBool(check.flagged));
    json += '}';

    appendJsonField(json, "notes", "[");
    for (const AnalysisNote &note : analysis.notes) {
        appendJsonElement(json, "{");
        appendJsonField(json, "kind", jsonString(noteKindName(note.kind)));
        appendJsonField(json, "predictor", std::to_string(note.predictor));
        appendJsonField(json, "text", jsonString(note.text));
        json += '}';
    }
    json += "]}";
    return json;
}

} // namespace varimond
