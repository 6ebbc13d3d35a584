// A correlation matrix with its variables' names, as read from text.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace varimond
{

// How the text gave the matrix.
enum class MatrixForm { Full, LowerTriangle, UpperTriangle };

struct CorrelationMatrix {
    std::vector<std::string> names; // UTF-8, as written (a leading "1." or "3)" kept)
    std::vector<double> values; // names.size() squared, row by row; symmetric, 1 on the diagonal
    MatrixForm form = MatrixForm::Full;

    std::size_t size() const { return names.size(); }
    double at(std::size_t row, std::size_t column) const
    {
        return values[row * names.size() + column];
    }
};

} // namespace varimond
