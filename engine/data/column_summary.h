// What a data view shows of a column: how many cells are present and missing, and for a numeric
// column its mean and standard deviation.
#pragma once

#include "engine/data/data_table.h"

#include <cstddef>
#include <optional>

namespace varimond
{

struct ColumnSummary {
    std::size_t present = 0;
    std::size_t missing = 0;
    std::optional<double> mean; // a numeric column with a value present
    std::optional<double> sd;   // with n - 1, as R's sd(); a numeric column with two values present
};

// The mean is refined by a second pass over the deviations, and the SD summed from them, so
// that a column of large values close together keeps its digits.
ColumnSummary summarizeColumn(const DataColumn &column);

} // namespace varimond
