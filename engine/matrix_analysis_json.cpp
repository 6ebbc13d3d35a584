// The analysis of a correlation matrix as JSON, for scripts.
#include "engine/matrix_analysis_json.h"

#include "engine/analysis_export.h"

#include <numeric>

namespace varimond
{

namespace
{

void appendField(std::string &json, std::string_view key, const std::string &value)
{
    if (json.back() != '{')
        json += ',';
    json += jsonString(key);
    json += ':';
    json += value;
}

void appendInterval(std::string &json, std::string_view prefix, const std::optional<Interval> &x)
{
    if (!x)
        return;
    appendField(json, std::string(prefix) + "_lower", jsonNumber(x->lower));
    appendField(json, std::string(prefix) + "_upper", jsonNumber(x->upper));
}

} // namespace

// Keys: source ("correlation matrix"), file (optional), criterion, p, n (with the sample size),
// r_square, adjusted_r_square, r_square_lower, r_square_upper (with intervals), level, draws and
// seed (with intervals), predictors [{name, beta, r, product, d, dominance (when computed),
// d_lower, d_upper, dominance_lower, dominance_upper (with intervals)}], sum_of_d,
// sum_of_dominance (when computed), notes [text].
std::string matrixAnalysisJson(const MatrixAnalysis &analysis, std::string_view fileName)
{
    std::string json = "{";
    json.reserve(600 + analysis.predictors.size() * 400);
    appendField(json, "source", jsonString("correlation matrix"));
    if (!fileName.empty())
        appendField(json, "file", jsonString(fileName));
    appendField(json, "criterion", jsonString(analysis.criterion));
    appendField(json, "p", std::to_string(analysis.predictors.size()));
    if (analysis.sampleSize)
        appendField(json, "n", std::to_string(*analysis.sampleSize));
    appendField(json, "r_square", jsonNumber(analysis.rSquare));
    if (analysis.adjustedRSquare)
        appendField(json, "adjusted_r_square", jsonNumber(*analysis.adjustedRSquare));
    appendInterval(json, "r_square", analysis.rSquareInterval);
    if (analysis.hasIntervals()) {
        appendField(json, "level", jsonNumber(analysis.level));
        appendField(json, "draws", std::to_string(analysis.draws));
        appendField(json, "seed", std::to_string(analysis.seed));
    }

    json += ",\"predictors\":[";
    double sumOfD = 0;
    double sumOfDominance = 0;
    for (std::size_t i = 0; i < analysis.predictors.size(); ++i) {
        const MatrixPredictorResult &x = analysis.predictors[i];
        json += i > 0 ? ",{" : "{";
        appendField(json, "name", jsonString(x.name));
        appendField(json, "beta", jsonNumber(x.beta));
        appendField(json, "r", jsonNumber(x.r));
        appendField(json, "product", jsonNumber(x.beta * x.r));
        appendField(json, "d", jsonNumber(x.d));
        if (x.dominance)
            appendField(json, "dominance", jsonNumber(*x.dominance));
        appendInterval(json, "d", x.dInterval);
        appendInterval(json, "dominance", x.dominanceInterval);
        json += '}';
        sumOfD += x.d;
        sumOfDominance += x.dominance.value_or(0);
    }
    json += ']';
    appendField(json, "sum_of_d", jsonNumber(sumOfD));
    if (analysis.hasDominance())
        appendField(json, "sum_of_dominance", jsonNumber(sumOfDominance));
    json += ",\"notes\":[";
    for (std::size_t i = 0; i < analysis.notes.size(); ++i) {
        if (i > 0)
            json += ',';
        json += jsonString(analysis.notes[i]);
    }
    json += "]}";
    return json;
}

} // namespace varimond
