// The cases of a data file.
#include "engine/data/data_table.h"

#include <algorithm>

namespace varimond
{

std::size_t DataColumn::missingCount() const
{
    return static_cast<std::size_t>(std::count(missing.begin(), missing.end(), 1));
}

std::optional<std::size_t> DataTable::columnNamed(const std::string &name) const
{
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (columns[i].name == name)
            return i;
    return std::nullopt;
}

void refuseTooManyCells(std::size_t fileRow, std::size_t bound)
{
    throw DataError("The data reach past " + std::to_string(bound) + " cells at row " +
                        std::to_string(fileRow) + ", more than a table may hold here.",
                    fileRow);
}

ColumnKind kindOfTexts(std::size_t levels, std::size_t present)
{
    return levels <= 50 && 2 * levels <= present ? ColumnKind::Categorical : ColumnKind::Text;
}

const char *columnKindName(ColumnKind kind)
{
    switch (kind) {
    case ColumnKind::Numeric:
        return "numeric";
    case ColumnKind::Categorical:
        return "categorical";
    case ColumnKind::Text:
        return "text";
    case ColumnKind::Date:
        return "date";
    }
    return "numeric";
}

} // namespace varimond
