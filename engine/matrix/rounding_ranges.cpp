// Rounding ranges by first-order worst-case bounds.
//
// Each value f (a beta, a d, a dominance weight, the R-square) is a smooth function of the
// model's correlations. Moving every printed cell r_ij by at most h moves f by
// sum of df/dr_ij × Δr_ij plus terms in h², and the first-order part is largest, at
// sum of |df/dr_ij| × h, at a corner of the rounding box. The bound is deterministic and cheap;
// sampling the box finds the typical spread but misses the corners, where the extremes lie (for
// a printed swiss matrix, sampling gave a d .133 to .232 where the corners reach .102 to .260).
//
// The derivatives of the betas, d and R-square are analytic: with A the predictors' matrix and
// beta = A⁻¹ r, a cell r_a with the criterion moves beta by column a of A⁻¹ and R-square by
// 2 beta_a; a cell A_ab between predictors moves beta by −(A⁻¹_a beta_b + A⁻¹_b beta_a) and
// R-square by −2 beta_a beta_b. That is O(p³) in all, so even 99 predictors take little time.
// The dominance weights' are central differences through the analysis's own dominance code, two
// computations per cell, hence their limit on predictors.
#include "engine/matrix/rounding_ranges.h"

#include "engine/matrix/dominance_weights.h"
#include "engine/matrix/model_matrix.h"

#include <algorithm>
#include <cmath>

namespace varimond
{

namespace
{

// Small against any rounding unit, large against the error of the sweeps.
constexpr double kStep = 1e-6;

struct Spreads {
    std::vector<double> betas, pratt, dominance;
    double rSquare = 0;
};

// The first-order spread of the betas, d and R-square: sum of |derivative| × h over the cells.
void regressionSpreads(const Eigen::MatrixXd &model, double h, Spreads &spreads)
{
    const Eigen::Index p = model.rows() - 1;
    const Eigen::MatrixXd a = model.topLeftCorner(p, p);
    const Eigen::VectorXd r = model.col(p).head(p);
    const Eigen::MatrixXd inverse = a.ldlt().solve(Eigen::MatrixXd::Identity(p, p));
    const Eigen::VectorXd beta = inverse * r;
    const double rSquare = beta.dot(r);
    const Eigen::VectorXd d = beta.cwiseProduct(r) / rSquare;

    Eigen::VectorXd betaSpread = Eigen::VectorXd::Zero(p);
    Eigen::VectorXd prattSpread = Eigen::VectorXd::Zero(p);
    double rSquareSpread = 0;
    Eigen::VectorXd dBeta(p), dPratt(p);
    // d_j = beta_j r_j / R²: its change from beta's, r_j's own and R-square's.
    const auto add = [&](double dRSquare, Eigen::Index ownR) {
        dPratt = (dBeta.cwiseProduct(r) - d * dRSquare) / rSquare;
        if (ownR >= 0)
            dPratt(ownR) += beta(ownR) / rSquare;
        betaSpread += dBeta.cwiseAbs() * h;
        prattSpread += dPratt.cwiseAbs() * h;
        rSquareSpread += std::fabs(dRSquare) * h;
    };
    for (Eigen::Index i = 0; i < p; ++i) {
        dBeta = inverse.col(i);
        add(2 * beta(i), i);
        for (Eigen::Index j = i + 1; j < p; ++j) {
            dBeta = -(inverse.col(i) * beta(j) + inverse.col(j) * beta(i));
            add(-2 * beta(i) * beta(j), -1);
        }
    }
    spreads.betas.assign(betaSpread.data(), betaSpread.data() + p);
    spreads.pratt.assign(prattSpread.data(), prattSpread.data() + p);
    spreads.rSquare = rSquareSpread;
}

// The dominance weights' spread by central differences.
void dominanceSpreads(Eigen::MatrixXd model, double h, Spreads &spreads)
{
    const Eigen::Index size = model.rows();
    const std::size_t p = static_cast<std::size_t>(size) - 1;
    detail::DominanceCalculator calculator;
    std::vector<double> up, down;
    spreads.dominance.assign(p, 0.0);
    for (Eigen::Index a = 0; a < size; ++a) {
        for (Eigen::Index b = a + 1; b < size; ++b) {
            const double cell = model(a, b);
            model(a, b) = model(b, a) = cell + kStep;
            calculator.compute(model, up);
            model(a, b) = model(b, a) = cell - kStep;
            calculator.compute(model, down);
            model(a, b) = model(b, a) = cell;
            for (std::size_t j = 0; j < p; ++j)
                spreads.dominance[j] += std::fabs(up[j] - down[j]) / (2 * kStep) * h;
        }
    }
}

std::vector<ValueRange> around(const std::vector<double> &centre, const std::vector<double> &spread)
{
    std::vector<ValueRange> ranges;
    for (std::size_t j = 0; j < centre.size(); ++j)
        ranges.push_back({centre[j] - spread[j], centre[j] + spread[j]});
    return ranges;
}

bool overlap(const ValueRange &a, const ValueRange &b)
{
    return std::max(a.low, b.low) <= std::min(a.high, b.high);
}

std::vector<OrderChange> overlappingPairs(const std::vector<ValueRange> &ranges)
{
    std::vector<OrderChange> pairs;
    for (std::size_t i = 0; i < ranges.size(); ++i)
        for (std::size_t j = i + 1; j < ranges.size(); ++j)
            if (overlap(ranges[i], ranges[j]))
                pairs.push_back({i, j});
    return pairs;
}

} // namespace

double halfUnitOfDecimals(int decimals)
{
    return 0.5 * std::pow(10.0, -decimals);
}

std::optional<RoundingRanges> roundingRanges(const CorrelationMatrix &matrix,
                                             const MatrixModel &model)
{
    const MatrixRegression regression = regressOnMatrix(matrix, model); // throws if unusable
    if (matrix.decimals <= 0 || matrix.decimals > kMostPrintedDecimals)
        return std::nullopt;

    RoundingRanges ranges;
    ranges.decimals = matrix.decimals;
    ranges.halfUnit = halfUnitOfDecimals(matrix.decimals);
    const Eigen::MatrixXd correlations = detail::modelMatrix(matrix, model);
    // Moving one cell moves the eigenvalues by at most as much: with room for the step, every
    // matrix the derivatives look at is positive definite.
    const Eigen::Index p = correlations.rows() - 1;
    const double smallest = Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd>(
                                correlations.topLeftCorner(p, p), Eigen::EigenvaluesOnly)
                                .eigenvalues()(0);
    if (!(smallest > 2 * kStep)) {
        ranges.available = false;
        return ranges;
    }
    Spreads spreads;
    regressionSpreads(correlations, ranges.halfUnit, spreads);
    const bool dominance = model.predictors.size() <= kMaxRoundingDominancePredictors;
    if (dominance)
        dominanceSpreads(correlations, ranges.halfUnit, spreads);

    ranges.betas = around(regression.betas, spreads.betas);
    ranges.pratt = around(regression.pratt, spreads.pratt);
    ranges.rSquare = {regression.rSquare - spreads.rSquare, regression.rSquare + spreads.rSquare};
    if (dominance) {
        std::vector<double> weights;
        detail::DominanceCalculator().compute(correlations, weights);
        ranges.dominance = around(weights, spreads.dominance);
    }
    ranges.prattOrderCanChange = overlappingPairs(ranges.pratt);
    ranges.dominanceOrderCanChange = overlappingPairs(ranges.dominance);
    return ranges;
}

} // namespace varimond
