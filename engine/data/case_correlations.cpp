// The correlations of chosen columns of a table of cases.
#include "engine/data/case_correlations.h"

#include <Eigen/Core>

#include <algorithm>
#include <cmath>
#include <string>

namespace varimond
{
namespace
{

std::string quoted(const std::string &name)
{
    return "\"" + name + "\"";
}

void refuseText(const DataTable &table, const DataColumn &column)
{
    if (column.levels.empty() && !column.firstText)
        return;
    if (column.firstText)
        throw DataError("The column " + quoted(column.name) +
                            " holds text where a number is needed: row " +
                            std::to_string(table.fileRow(column.firstText->row)) + " has " +
                            quoted(column.firstText->text) + ".",
                        table.fileRow(column.firstText->row), column.name);
    throw DataError("The column " + quoted(column.name) + " holds text where numbers are needed.",
                    std::nullopt, column.name);
}

// The weight of each row (1 without weights); NaN where the weight is missing.
std::vector<double> rowWeights(const DataTable &table, const CorrelationRequest &request)
{
    if (request.weights == CaseWeights::None)
        return std::vector<double>(table.rows, 1.0);
    if (!request.weightColumn || *request.weightColumn >= table.columns.size())
        throw DataError("Weighted correlations need a column of weights.");
    const DataColumn &column = table.columns[*request.weightColumn];
    refuseText(table, column);
    std::vector<double> weights(table.rows);
    for (std::size_t r = 0; r < table.rows; ++r) {
        if (column.isMissing(r)) {
            weights[r] = std::nan("");
            continue;
        }
        const double w = column.values[r];
        const std::string where =
            "row " + std::to_string(table.fileRow(r)) + " of the weights " + quoted(column.name);
        if (!std::isfinite(w) || w < 0)
            throw DataError("A case weight must be a number of zero or more, but " + where +
                                " holds " + (std::isfinite(w) ? std::to_string(w) : "no number") +
                                ".",
                            table.fileRow(r), column.name);
        if (request.weights == CaseWeights::Frequency && w != std::floor(w))
            throw DataError("Frequency weights count cases, so each must be a whole number, but " +
                                where + " is not.",
                            table.fileRow(r), column.name);
        weights[r] = w;
    }
    return weights;
}

// Weighted means over the rows taken, refined by a second pass over the deviations.
double weightedMean(const double *x, const std::vector<double> &w,
                    const std::vector<std::uint8_t> &taken, double weightSum)
{
    double sum = 0;
    for (std::size_t r = 0; r < taken.size(); ++r)
        if (taken[r])
            sum += w[r] * x[r];
    const double mean = sum / weightSum;
    double correction = 0;
    for (std::size_t r = 0; r < taken.size(); ++r)
        if (taken[r])
            correction += w[r] * (x[r] - mean);
    return mean + correction / weightSum;
}

// Whether the variable takes one value only over the rows with a positive weight.
bool isConstant(const double *x, const std::vector<double> &w,
                const std::vector<std::uint8_t> &taken)
{
    bool first = true;
    double value = 0;
    for (std::size_t r = 0; r < taken.size(); ++r) {
        if (!taken[r] || w[r] == 0)
            continue;
        if (first) {
            value = x[r];
            first = false;
        } else if (x[r] != value) {
            return false;
        }
    }
    return true;
}

double casesBehind(CaseWeights weights, std::size_t cases, double sum, double sumOfSquares)
{
    switch (weights) {
    case CaseWeights::None:
        return static_cast<double>(cases);
    case CaseWeights::Frequency:
        return sum;
    case CaseWeights::Sampling:
        return sumOfSquares > 0 ? sum * sum / sumOfSquares : 0;
    }
    return static_cast<double>(cases);
}

double clampedCorrelation(double cross, double left, double right)
{
    return std::clamp(cross / std::sqrt(left * right), -1.0, 1.0);
}

struct Taken {
    std::vector<std::uint8_t> rows;
    std::size_t count = 0;
    double weightSum = 0;
    double weightSquares = 0;
};

Taken takenRows(const DataTable &table, const std::vector<std::size_t> &variables,
                const std::vector<double> &weights)
{
    Taken taken;
    taken.rows.assign(table.rows, 1);
    for (std::size_t r = 0; r < table.rows; ++r)
        if (std::isnan(weights[r]))
            taken.rows[r] = 0;
    for (std::size_t v : variables) {
        const std::vector<std::uint8_t> &missing = table.columns[v].missing;
        for (std::size_t r = 0; r < table.rows; ++r)
            taken.rows[r] &= static_cast<std::uint8_t>(missing[r] == 0);
    }
    for (std::size_t r = 0; r < table.rows; ++r) {
        if (taken.rows[r]) {
            ++taken.count;
            taken.weightSum += weights[r];
            taken.weightSquares += weights[r] * weights[r];
        }
    }
    return taken;
}

void refuseFewCases(const Taken &taken, const std::string &where)
{
    if (taken.count < 2)
        throw DataError(std::to_string(taken.count) +
                        (taken.count == 1 ? " case has " : " cases have ") + where +
                        " present; correlations need at least two.");
    if (!(taken.weightSum > 0))
        throw DataError("The weights of the " + std::to_string(taken.count) + " cases with " +
                        where + " present add up to zero.");
}

void refuseConstant(const DataColumn &column, const Taken &taken, const std::string &where)
{
    throw DataError("The variable " + quoted(column.name) + " has the same value in all " +
                        std::to_string(taken.count) + " cases " + where +
                        ", so it has no correlation with anything.",
                    std::nullopt, column.name);
}

void listwise(const DataTable &table, const CorrelationRequest &request,
              const std::vector<double> &weights, CaseCorrelations &result)
{
    const std::vector<std::size_t> &variables = request.variables;
    const std::size_t p = variables.size();
    const Taken taken = takenRows(table, variables, weights);
    refuseFewCases(taken, "every chosen variable");
    std::vector<double> means(p);
    for (std::size_t j = 0; j < p; ++j) {
        const DataColumn &column = table.columns[variables[j]];
        if (isConstant(column.values.data(), weights, taken.rows))
            refuseConstant(column, taken, "used");
        means[j] = weightedMean(column.values.data(), weights, taken.rows, taken.weightSum);
    }

    // The weighted cross products of the deviations, a block of rows at a time.
    constexpr std::size_t kBlock = 2048;
    Eigen::MatrixXd deviations(kBlock, p);
    Eigen::MatrixXd weighted(kBlock, p);
    Eigen::MatrixXd cross = Eigen::MatrixXd::Zero(p, p);
    std::vector<std::size_t> rows;
    rows.reserve(kBlock);
    const bool unweighted = request.weights == CaseWeights::None;
    for (std::size_t begin = 0; begin < table.rows; begin += kBlock) {
        rows.clear();
        const std::size_t end = std::min(table.rows, begin + kBlock);
        for (std::size_t r = begin; r < end; ++r)
            if (taken.rows[r])
                rows.push_back(r);
        const Eigen::Index m = static_cast<Eigen::Index>(rows.size());
        if (m == 0)
            continue;
        for (std::size_t j = 0; j < p; ++j) {
            const double *x = table.columns[variables[j]].values.data();
            const auto column = static_cast<Eigen::Index>(j);
            for (Eigen::Index k = 0; k < m; ++k)
                deviations(k, column) = x[rows[k]] - means[j];
            if (!unweighted)
                for (Eigen::Index k = 0; k < m; ++k)
                    weighted(k, column) = deviations(k, column) * weights[rows[k]];
        }
        if (unweighted)
            cross.selfadjointView<Eigen::Lower>().rankUpdate(deviations.topRows(m).transpose());
        else
            cross.noalias() += deviations.topRows(m).transpose() * weighted.topRows(m);
    }

    for (std::size_t j = 0; j < p; ++j) {
        for (std::size_t k = 0; k < j; ++k) {
            const auto a = static_cast<Eigen::Index>(j);
            const auto b = static_cast<Eigen::Index>(k);
            const double r = clampedCorrelation(cross(a, b), cross(a, a), cross(b, b));
            result.matrix.values[j * p + k] = r;
            result.matrix.values[k * p + j] = r;
        }
    }
    result.completeCases = taken.count;
    result.incompleteCases = table.rows - taken.count;
    result.smallestPairCases = taken.count;
    result.weightSum = taken.weightSum;
    result.n = casesBehind(request.weights, taken.count, taken.weightSum, taken.weightSquares);
}

void pairwise(const DataTable &table, const CorrelationRequest &request,
              const std::vector<double> &weights, CaseCorrelations &result)
{
    const std::vector<std::size_t> &variables = request.variables;
    const std::size_t p = variables.size();
    const Taken all = takenRows(table, variables, weights);
    result.completeCases = all.count;
    result.incompleteCases = table.rows - all.count;
    result.weightSum = all.weightSum;
    bool first = true;
    for (std::size_t j = 0; j < p; ++j) {
        for (std::size_t k = 0; k < j; ++k) {
            const DataColumn &left = table.columns[variables[j]];
            const DataColumn &right = table.columns[variables[k]];
            const Taken taken = takenRows(table, {variables[j], variables[k]}, weights);
            const std::string both =
                "with both " + quoted(right.name) + " and " + quoted(left.name);
            refuseFewCases(taken, "both " + quoted(right.name) + " and " + quoted(left.name));
            for (const DataColumn *column : {&right, &left})
                if (isConstant(column->values.data(), weights, taken.rows))
                    refuseConstant(*column, taken, both + " present");
            const double *x = left.values.data();
            const double *y = right.values.data();
            const double meanX = weightedMean(x, weights, taken.rows, taken.weightSum);
            const double meanY = weightedMean(y, weights, taken.rows, taken.weightSum);
            double xy = 0;
            double xx = 0;
            double yy = 0;
            for (std::size_t r = 0; r < table.rows; ++r) {
                if (!taken.rows[r])
                    continue;
                const double dx = x[r] - meanX;
                const double dy = y[r] - meanY;
                xy += weights[r] * dx * dy;
                xx += weights[r] * dx * dx;
                yy += weights[r] * dy * dy;
            }
            const double r = clampedCorrelation(xy, xx, yy);
            result.matrix.values[j * p + k] = r;
            result.matrix.values[k * p + j] = r;
            const double n =
                casesBehind(request.weights, taken.count, taken.weightSum, taken.weightSquares);
            if (first || taken.count < result.smallestPairCases)
                result.smallestPairCases = taken.count;
            if (first || n < result.n)
                result.n = n;
            first = false;
        }
    }
}

} // namespace

CaseCorrelations caseCorrelations(const DataTable &table, const CorrelationRequest &request)
{
    const std::size_t p = request.variables.size();
    if (p < 2)
        throw DataError("Correlations need at least two variables.");
    for (std::size_t j = 0; j < p; ++j) {
        if (request.variables[j] >= table.columns.size())
            throw DataError("The table has no column " + std::to_string(request.variables[j] + 1) +
                            ".");
        for (std::size_t k = 0; k < j; ++k)
            if (request.variables[k] == request.variables[j])
                throw DataError("The column " + quoted(table.columns[request.variables[j]].name) +
                                    " is chosen twice.",
                                std::nullopt, table.columns[request.variables[j]].name);
        refuseText(table, table.columns[request.variables[j]]);
    }
    const std::vector<double> weights = rowWeights(table, request);

    CaseCorrelations result;
    result.matrix.values.assign(p * p, 1.0);
    for (std::size_t v : request.variables)
        result.matrix.names.push_back(table.columns[v].name);
    if (request.missing == MissingCases::Listwise)
        listwise(table, request, weights, result);
    else
        pairwise(table, request, weights, result);
    return result;
}

} // namespace varimond
