// What a data view shows of a column.
#include "engine/data/column_summary.h"

#include <cmath>

namespace varimond
{

ColumnSummary summarizeColumn(const DataColumn &column)
{
    ColumnSummary summary;
    summary.missing = column.missingCount();
    summary.present = column.values.size() - summary.missing;
    if (column.kind != ColumnKind::Numeric || summary.present == 0)
        return summary;
    const auto n = static_cast<double>(summary.present);
    double sum = 0;
    for (std::size_t r = 0; r < column.values.size(); ++r)
        if (!column.isMissing(r))
            sum += column.values[r];
    double mean = sum / n;
    double correction = 0;
    for (std::size_t r = 0; r < column.values.size(); ++r)
        if (!column.isMissing(r))
            correction += column.values[r] - mean;
    mean += correction / n;
    summary.mean = mean;
    if (summary.present < 2)
        return summary;
    double squares = 0;
    for (std::size_t r = 0; r < column.values.size(); ++r) {
        if (!column.isMissing(r)) {
            const double deviation = column.values[r] - mean;
            squares += deviation * deviation;
        }
    }
    summary.sd = std::sqrt(squares / (n - 1));
    return summary;
}

} // namespace varimond
