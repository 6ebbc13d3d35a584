// What the rounding ranges say in words.
#include "engine/matrix/rounding_notes.h"

#include "engine/text/number_text.h"

#include <algorithm>

namespace varimond
{

namespace
{

// Beyond this many, the pairs are counted, not named: a note must stay readable, and the table's
// ranges and the JSON's list show them all.
constexpr std::size_t kMostPairsNamed = 6;

// "A and B; C and D", or "A and B; …; K and L and 9 more pairs".
std::string pairList(const std::vector<OrderChange> &pairs, const std::vector<std::string> &names)
{
    std::string list;
    for (std::size_t k = 0; k < pairs.size() && k < kMostPairsNamed; ++k)
        list +=
            (list.empty() ? "" : "; ") + names[pairs[k].first] + " and " + names[pairs[k].second];
    if (pairs.size() > kMostPairsNamed) {
        const std::size_t more = pairs.size() - kMostPairsNamed;
        list += "; and " + std::to_string(more) + (more == 1 ? " more pair" : " more pairs");
    }
    return list;
}

} // namespace

std::string decimalsText(int decimals)
{
    return std::to_string(decimals) + (decimals == 1 ? " decimal" : " decimals");
}

std::string roundingOrderNote(const RoundingRanges &ranges, const std::vector<std::string> &names)
{
    const bool byD = !ranges.prattOrderCanChange.empty();
    const bool byDominance = !ranges.dominanceOrderCanChange.empty();
    if (!byD && !byDominance)
        return {};
    std::string note = "Within the rounding of the correlations as printed (to " +
                       decimalsText(ranges.decimals) + ", each within " +
                       formatDecimals(ranges.halfUnit, ranges.decimals + 1) +
                       " of its printed value), the order can change ";
    if (byD)
        note += "by Pratt's d for " + pairList(ranges.prattOrderCanChange, names);
    if (byD && byDominance)
        note += ", and ";
    if (byDominance)
        note += "by general dominance for " + pairList(ranges.dominanceOrderCanChange, names);
    return note + ": their rounding ranges overlap.";
}

std::string roundingUnavailableNote(int decimals)
{
    return "No rounding ranges: the correlations of the predictors are all but singular, so the "
           "values change too fast within the rounding of cells printed to " +
           decimalsText(decimals) + " for any range to mean something.";
}

std::string roundingDominanceLeftOutNote(std::size_t predictors)
{
    return "The general dominance weights get no rounding ranges with " +
           std::to_string(predictors) +
           " predictors: each printed correlation moved takes two computations over every "
           "subset, and they get ranges up to " +
           std::to_string(kMaxRoundingDominancePredictors) + " predictors.";
}

double widestHalfRange(const std::vector<ValueRange> &ranges)
{
    double widest = 0;
    for (const ValueRange &range : ranges)
        widest = std::max(widest, (range.high - range.low) / 2);
    return widest;
}

} // namespace varimond
