// Ranks of rows by their Pratt value d, shared by the run's analysis and the matrix's table.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numeric>
#include <vector>

namespace varimond
{

// Sets each row's rank: 1 for the largest d; equal values share the better rank; NaN after
// every number. Row has a double d and an int rank.
template <typename Row> void rankByD(std::vector<Row> &rows)
{
    std::vector<std::size_t> order(rows.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    const auto before = [&](std::size_t a, std::size_t b) {
        if (std::isnan(rows[b].d))
            return !std::isnan(rows[a].d);
        return rows[a].d > rows[b].d;
    };
    std::sort(order.begin(), order.end(), before);
    for (std::size_t k = 0; k < order.size(); ++k) {
        const bool tied = k > 0 && !before(order[k - 1], order[k]);
        rows[order[k]].rank = tied ? rows[order[k - 1]].rank : static_cast<int>(k) + 1;
    }
}

} // namespace varimond
