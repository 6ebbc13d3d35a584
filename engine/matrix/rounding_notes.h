// What the rounding ranges say in words: the pairs whose order rounding can change, and why a
// matrix gets no ranges or its dominance weights none.
#pragma once

#include "engine/matrix/rounding_ranges.h"

#include <string>
#include <vector>

namespace varimond
{

// "1 decimal", "2 decimals".
std::string decimalsText(int decimals);

// A sentence naming every pair of predictors whose order by d or by general dominance can change
// within the ranges; empty when none can. names are the model's predictors, in its order.
std::string roundingOrderNote(const RoundingRanges &ranges, const std::vector<std::string> &names);

// Why a matrix printed to so many decimals gets no ranges at all: its predictors are all but
// singular.
std::string roundingUnavailableNote(int decimals);

// Why the dominance weights of a model of this many predictors get no ranges.
std::string roundingDominanceLeftOutNote(std::size_t predictors);

// The widest half range among the values, for a sentence such as "move d by up to .079".
double widestHalfRange(const std::vector<ValueRange> &ranges);

} // namespace varimond
