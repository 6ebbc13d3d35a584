// General dominance weights: each predictor's average gain in R-square over all subsets of the
// others, averaged within each subset size and then across the sizes.
#pragma once

#include "engine/matrix/computation_progress.h"
#include "engine/matrix/correlation_matrix.h"
#include "engine/matrix/matrix_regression.h"

#include <cstddef>
#include <string>
#include <vector>

namespace varimond
{

// Every one of the 2^p subsets is fitted; above this many predictors that takes too long.
inline constexpr std::size_t kMaxDominancePredictors = 20;

// One weight per predictor, in the model's order; they add up to the model's R-square. Throws
// what regressOnMatrix throws for the model, MatrixModelError above kMaxDominancePredictors, and
// ComputationCancelled when progress's cancel flag is set.
std::vector<double> generalDominance(const CorrelationMatrix &matrix, const MatrixModel &model,
                                     const Progress &progress = {});

// Why a model of this many predictors gets no dominance weights.
std::string dominanceLeftOutNote(std::size_t predictors);

} // namespace varimond
