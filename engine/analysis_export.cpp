// The analysis of a run as CSV, tab-separated text, an HTML table and JSON.
#include "engine/analysis_export.h"

#include "engine/number_text.h"

#include <cmath>
#include <cstdio>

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

std::string tsvCell(std::string_view text)
{
    std::string cell(text);
    for (char &c : cell) {
        if (c == '\t' || c == '\r' || c == '\n')
            c = ' ';
    }
    return cell;
}

// Plain decimal text that every spreadsheet reads as a number; no exponent.
std::string csvNumber(double value)
{
    return formatPlain(value);
}

void appendJsonField(std::string &out, const char *key, const std::string &value, bool last = false)
{
    out += jsonString(key);
    out += ':';
    out += value;
    if (!last)
        out += ',';
}

} // namespace

std::string csvField(std::string_view text)
{
    if (text.find_first_of(",\"\r\n") == std::string_view::npos)
        return std::string(text);
    std::string field = "\"";
    for (char c : text) {
        if (c == '"')
            field += '"';
        field += c;
    }
    field += '"';
    return field;
}

std::string csvTextField(std::string_view text)
{
    const bool formulaLike =
        !text.empty() && (text[0] == '=' || text[0] == '+' || text[0] == '-' || text[0] == '@' ||
                          text[0] == '\t' || text[0] == '\r');
    return formulaLike ? csvField("'" + std::string(text)) : csvField(text);
}

std::string htmlEscaped(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string jsonString(std::string_view text)
{
    std::string out = "\"";
    out.reserve(text.size() + 2);
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (byte < 0x20 || byte == 0x7F) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(byte));
                out += escape;
            } else {
                out += c;
            }
        }
    }
    out += '"';
    return out;
}

std::string jsonNumber(double value)
{
    return std::isfinite(value) ? formatShortest(value) : "null";
}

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
    appendJsonField(json, "r_square", jsonNumber(analysis.rSquare));
    appendJsonField(json, "average_importance", jsonNumber(analysis.averageImportance));
    appendJsonField(json, "out_of_bounds", analysis.outOfBounds ? "true" : "false");

    json += "\"predictors\":[";
    for (std::size_t i = 0; i < analysis.predictors.size(); ++i) {
        const PredictorAnalysis &x = analysis.predictors[i];
        json += i > 0 ? ",{" : "{";
        appendJsonField(json, "name", jsonString(x.name));
        appendJsonField(json, "beta_text", jsonString(x.betaText));
        appendJsonField(json, "r_text", jsonString(x.rText));
        appendJsonField(json, "beta", jsonNumber(x.beta));
        appendJsonField(json, "r", jsonNumber(x.r));
        appendJsonField(json, "product", jsonNumber(x.product));
        appendJsonField(json, "d", jsonNumber(x.d));
        appendJsonField(json, "percent", jsonNumber(x.percent));
        appendJsonField(json, "rank", std::to_string(x.rank));
        appendJsonField(json, "important", x.important ? "true" : "false");
        appendJsonField(json, "beta_half_unit", jsonNumber(x.betaHalfUnit));
        appendJsonField(json, "r_half_unit", jsonNumber(x.rHalfUnit), true);
        json += '}';
    }
    json += "],";
    appendJsonField(json, "sum_of_products", jsonNumber(analysis.sumOfProducts));
    appendJsonField(json, "sum_of_shares", jsonNumber(analysis.sumOfShares));

    const ConsistencyCheck &check = analysis.consistency;
    json += "\"consistency\":{";
    appendJsonField(json, "checked", check.checked ? "true" : "false");
    appendJsonField(json, "sum_of_products", jsonNumber(check.sumOfProducts));
    appendJsonField(json, "difference", jsonNumber(check.difference));
    appendJsonField(json, "r_square_half_unit", jsonNumber(check.rSquareHalfUnit));
    appendJsonField(json, "max_rounding", jsonNumber(check.maxRounding));
    appendJsonField(json, "four_sigma", jsonNumber(check.fourSigma));
    appendJsonField(json, "tolerance", jsonNumber(check.tolerance));
    appendJsonField(json, "flagged", check.flagged ? "true" : "false", true);
    json += "},";

    json += "\"notes\":[";
    for (std::size_t i = 0; i < analysis.notes.size(); ++i) {
        const AnalysisNote &note = analysis.notes[i];
        json += i > 0 ? ",{" : "{";
        appendJsonField(json, "kind", jsonString(noteKindName(note.kind)));
        appendJsonField(json, "predictor", std::to_string(note.predictor));
        appendJsonField(json, "text", jsonString(note.text), true);
        json += '}';
    }
    json += "]}";
    return json;
}

} // namespace varimond
