// Reads a correlation matrix from a text table as papers and spreadsheets print it.
#pragma once

#include "engine/matrix/correlation_matrix.h"
#include "engine/text/byte_source.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace varimond
{

// Text that does not hold a usable correlation matrix. The message is plain text and names the
// row (the line of the text, counted from 1) and the column (the cell of that line, counted from
// 1, names included); row() and column() give them too, 0 where the fault is not in one cell.
class MatrixTextError : public std::runtime_error
{
public:
    MatrixTextError(const std::string &message, int row = 0, int column = 0)
        : std::runtime_error(message), row_(row), column_(column)
    {
    }
    int row() const { return row_; }
    int column() const { return column_; }

private:
    int row_;
    int column_;
};

inline constexpr std::size_t kMinMatrixVariables = 3;
inline constexpr std::size_t kMaxMatrixVariables = 100;

// Cells are separated by tabs, semicolons, commas or runs of spaces; names stand in the first
// row, the first column or both (column headings "1 2 3 …" only number the variables); the text
// gives the full matrix or its lower or upper triangle, the diagonal as 1, blank or a dash.
// Throws MatrixTextError, and passes on the line reader's NotTextFileError and DataFileError.
CorrelationMatrix readCorrelationMatrix(ByteSource &source);

// The same for text already in memory, e.g. from the clipboard (UTF-8).
CorrelationMatrix readCorrelationMatrix(std::string_view text);

} // namespace varimond
