// How far the rounding of a printed matrix can move the analysis: for each beta, d, general
// dominance weight and the R-square, the range it takes while every printed correlation moves
// within half a unit of its last digit.
#pragma once

#include "engine/matrix/correlation_matrix.h"
#include "engine/matrix/matrix_regression.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace varimond
{

// Every cell moved costs two dominance computations; above this many predictors they take too
// long and the weights get no ranges.
inline constexpr std::size_t kMaxRoundingDominancePredictors = 12;

// A matrix written to more places than this was written by a program, near full precision, not
// printed for a reader: its rounding moves nothing that is shown, and it gets no ranges.
inline constexpr int kMostPrintedDecimals = 6;

struct ValueRange {
    double low = 0;
    double high = 0;
};

// Two predictors (indices into the model's predictors, first < second) whose ranges overlap:
// their order can change within the rounding.
struct OrderChange {
    std::size_t first = 0;
    std::size_t second = 0;
};

struct RoundingRanges {
    int decimals = 0;
    double halfUnit = 0; // half a unit of the last printed digit
    // False when the predictors' matrix is within a trifle of singular: the values change too
    // fast there for any range to mean something, and the vectors are empty.
    bool available = true;
    std::vector<ValueRange> betas; // in the model's order
    std::vector<ValueRange> pratt;
    std::vector<ValueRange> dominance; // empty above kMaxRoundingDominancePredictors
    ValueRange rSquare;
    std::vector<OrderChange> prattOrderCanChange;
    std::vector<OrderChange> dominanceOrderCanChange;
};

// Half a unit in the last of so many decimal places: 2 gives .005.
double halfUnitOfDecimals(int decimals);

// The ranges for a model of a matrix printed to matrix.decimals places; none for a matrix whose
// values are exact (decimals 0) or written to more than kMostPrintedDecimals places. Throws what
// regressOnMatrix throws for the model.
std::optional<RoundingRanges> roundingRanges(const CorrelationMatrix &matrix,
                                             const MatrixModel &model);

} // namespace varimond
