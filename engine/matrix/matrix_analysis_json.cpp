// The analysis of a correlation matrix as JSON, for scripts.
#include "engine/matrix/matrix_analysis_json.h"

#include "engine/text/json_text.h"

namespace varimond
{

namespace
{

void appendInterval(std::string &json, std::string_view prefix, const std::optional<Interval> &x)
{
    if (!x)
        return;
    appendJsonField(json, std::string(prefix) + "_lower", jsonNumber(x->lower));
    appendJsonField(json, std::string(prefix) + "_upper", jsonNumber(x->upper));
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
    appendJsonField(json, "source", jsonString("correlation matrix"));
    if (!fileName.empty())
        appendJsonField(json, "file", jsonString(fileName));
    appendJsonField(json, "criterion", jsonString(analysis.criterion));
    appendJsonField(json, "p", std::to_string(analysis.predictors.size()));
    if (analysis.sampleSize)
        appendJsonField(json, "n", std::to_string(*analysis.sampleSize));
    appendJsonField(json, "r_square", jsonNumber(analysis.rSquare));
    if (analysis.adjustedRSquare)
        appendJsonField(json, "adjusted_r_square", jsonNumber(*analysis.adjustedRSquare));
    appendInterval(json, "r_square", analysis.rSquareInterval);
    if (analysis.hasIntervals()) {
        appendJsonField(json, "level", jsonNumber(analysis.level));
        appendJsonField(json, "draws", std::to_string(analysis.draws));
        appendJsonField(json, "seed", std::to_string(analysis.seed));
    }

    appendJsonField(json, "predictors", "[");
    double sumOfD = 0;
    double sumOfDominance = 0;
    for (const MatrixPredictorResult &x : analysis.predictors) {
        appendJsonElement(json, "{");
        appendJsonField(json, "name", jsonString(x.name));
        appendJsonNumbers(json,
                          {{"beta", x.beta}, {"r", x.r}, {"product", x.beta * x.r}, {"d", x.d}});
        if (x.dominance)
            appendJsonField(json, "dominance", jsonNumber(*x.dominance));
        appendInterval(json, "d", x.dInterval);
        appendInterval(json, "dominance", x.dominanceInterval);
        json += '}';
        sumOfD += x.d;
        sumOfDominance += x.dominance.value_or(0);
    }
    json += ']';
    appendJsonField(json, "sum_of_d", jsonNumber(sumOfD));
    if (analysis.hasDominance())
        appendJsonField(json, "sum_of_dominance", jsonNumber(sumOfDominance));
    appendJsonField(json, "notes", "[");
    for (const std::string &note : analysis.notes)
        appendJsonElement(json, jsonString(note));
    json += "]}";
    return json;
}

} // namespace varimond
