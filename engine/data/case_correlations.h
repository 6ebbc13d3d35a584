// The correlations of chosen columns of a table of cases, with missing values left out listwise
// or pairwise and the cases weighted where asked.
#pragma once

#include "engine/data/correlation_matrix.h"
#include "engine/data/data_table.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace varimond
{

enum class MissingCases { Listwise, Pairwise };

// Frequency weights count cases (whole numbers); sampling weights weigh them, and the cases
// they stand for are Kish's effective n, (sum w)^2 / sum w^2.
enum class CaseWeights { None, Frequency, Sampling };

struct CorrelationRequest {
    std::vector<std::size_t> variables; // columns of the table, two or more, each once
    MissingCases missing = MissingCases::Listwise;
    CaseWeights weights = CaseWeights::None;
    std::optional<std::size_t> weightColumn; // needed for weights other than None
};

struct CaseCorrelations {
    // Named after the columns; decimals 0, as computed values are exact.
    CorrelationMatrix matrix;
    // The n behind the correlations: the cases used, their frequency weights' sum, or Kish's
    // effective n of sampling weights; pairwise, the smallest of these over the pairs.
    double n = 0;
    // Rows with every chosen variable (and the weight) present: listwise, the cases used.
    std::size_t completeCases = 0;
    // Rows with a chosen variable or the weight missing: listwise, the cases dropped.
    std::size_t incompleteCases = 0;
    // Pairwise, the fewest rows any pair of variables has both present; listwise, the cases used.
    std::size_t smallestPairCases = 0;
    // Listwise, the sum of the weights of the cases used (their count without weights).
    double weightSum = 0;
};

// The Pearson correlations of the chosen columns (weighted as R's cov.wt with cor = TRUE).
// Throws DataError for a column holding text (naming its first text cell's row), fewer than two
// variables, a column chosen twice, a negative or infinite weight (and a frequency weight that
// is no whole number, naming its row), fewer than two cases, and a variable that is constant
// over the cases used, naming it.
CaseCorrelations caseCorrelations(const DataTable &table, const CorrelationRequest &request);

} // namespace varimond
