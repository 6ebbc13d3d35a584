// A correlation matrix with its variables' names, as read from text or computed from cases.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace varimond
{

// How the text gave the matrix.
enum class MatrixForm { Full, LowerTriangle, UpperTriangle };

// Where the two halves of a full matrix differ most (row below the diagonal, column above it,
// both indices into names); the two cells as written.
struct HalvesDifference {
    std::size_t row = 0;
    std::size_t column = 0;
    std::string lower; // the cell at (row, column)
    std::string upper; // the cell at (column, row)
    double difference = 0;
};

struct CorrelationMatrix {
    std::vector<std::string> names; // UTF-8, as written (a leading "1." or "3)" kept)
    std::vector<double> values; // names.size() squared, row by row; symmetric, 1 on the diagonal
    MatrixForm form = MatrixForm::Full;
    // The most decimal places among the correlations as printed; 0 for a matrix not read from
    // text, whose values are taken as exact.
    int decimals = 0;
    // A full matrix whose halves differ has each pair averaged; this is the largest difference.
    std::optional<HalvesDifference> halvesDifference;

    std::size_t size() const { return names.size(); }
    double at(std::size_t row, std::size_t column) const
    {
        return values[row * names.size() + column];
    }
};

} // namespace varimond
