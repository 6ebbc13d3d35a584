// The correlations of one model as a dense matrix, for the engine's own computations (Eigen).
#pragma once

#include "engine/matrix/correlation_matrix.h"
#include "engine/matrix/matrix_regression.h"

#include "engine/matrix/computation_progress.h"

#include <Eigen/Dense>

#include <cstdint>
#include <vector>

namespace varimond::detail
{

// The model's predictors in order, then the criterion last.
Eigen::MatrixXd modelMatrix(const CorrelationMatrix &matrix, const MatrixModel &model);

// Fits the criterion (last) on the predictors of a positive definite model matrix. Returns false
// when the predictors' correlations are not positive definite.
bool fitModelMatrix(const Eigen::MatrixXd &model, Eigen::VectorXd &betas, double &rSquare);

// Throws MatrixModelError for indices out of range, repeated, or no predictor at all.
void checkModel(const CorrelationMatrix &matrix, const MatrixModel &model);

// Throws NotPositiveDefiniteError, naming the matrix's variables, unless the model matrix is
// positive definite with room to spare for rounding.
void checkPositiveDefinite(const Eigen::MatrixXd &model, const CorrelationMatrix &matrix,
                           const MatrixModel &modelVariables);

// The number of predictors in every subset of this many, by subset (bit j standing for predictor
// j).
std::vector<unsigned char> subsetSizes(std::size_t predictors);

// Sums of gains by subset size, sums[j][s] over the C(p − 1, s) subsets of the others of size s,
// into their means.
void meansBySubsetSize(std::vector<std::vector<double>> &sums);

// General dominance weights of a model matrix's predictors, reusing its buffers from one matrix
// to the next. Every subset's R-square comes from its parent's by sweeping in one predictor,
// walking the subsets depth first on copies: sweeping predictors out again, as a Gray-code walk
// does, would let rounding pile up over a million steps.
class DominanceCalculator
{
public:
    // The model matrix must be positive definite, with at most kMaxDominancePredictors predictors.
    // Calls progress.step now and then with the share done, scaled into [from, to].
    void compute(const Eigen::MatrixXd &model, std::vector<double> &weights,
                 const Progress *progress = nullptr, double from = 0, double to = 1);
    // The same, with each predictor's conditional dominance by subset size (as
    // conditionalDominance gives it, to the last bit) from the same pass over the subsets, which
    // reads each subset's R-square once for both.
    void compute(const Eigen::MatrixXd &model, std::vector<double> &weights,
                 std::vector<std::vector<double>> &conditional, const Progress *progress = nullptr);
    // The last computation's R-square of every subset, bit j standing for predictor j.
    const std::vector<double> &subsetRSquares() const { return rSquares_; }
    // The number of predictors in every subset, as subsetSizes gives it.
    const std::vector<unsigned char> &sizes() const { return sizes_; }

private:
    void walk(std::size_t depth, std::size_t candidates, std::size_t offset, std::uint32_t subset);
    void tick();
    void weighSubsets(std::size_t predictors);
    // Every subset's R-square, by the walk.
    void fitSubsets(const Eigen::MatrixXd &model, const Progress *progress, double from, double to);
    void sumGains(std::vector<double> &weights, std::vector<std::vector<double>> *conditional);

    std::size_t predictors_ = 0;
    std::vector<double> rSquares_;            // by subset, bit j standing for predictor j
    std::vector<std::vector<double>> levels_; // the swept matrix at each depth of the walk
    std::vector<unsigned char> sizes_;        // each subset's number of predictors
    std::vector<double> sizeWeights_;         // what a gain to a subset of each size counts
    const Progress *progress_ = nullptr;
    double from_ = 0, to_ = 1;
    std::size_t done_ = 0;
};

} // namespace varimond::detail
