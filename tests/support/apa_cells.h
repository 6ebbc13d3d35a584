// Reading a journal table's cells back as numbers: the true minus turned into "-", an estimate
// split from its "[lower, upper]", so tests compare them with values worked out elsewhere.
#pragma once

#include <charconv>
#include <optional>
#include <string>
#include <vector>

namespace varimond::testing
{

// The numbers of a cell in order: ".35" gives {0.35}; "−0.16 [−0.29, −0.02]" gives
// {-0.16, -0.29, -0.02}. Blanks, no-break spaces, brackets and commas separate them.
inline std::vector<double> apaCellNumbers(const std::string &cell)
{
    std::string text;
    for (std::size_t i = 0; i < cell.size(); ++i) {
        if (cell.compare(i, 3, "\xE2\x88\x92") == 0) {
            text += '-';
            i += 2;
        } else if (cell.compare(i, 2, "\xC2\xA0") == 0) {
            text += ' ';
            i += 1;
        } else if (cell[i] == '[' || cell[i] == ']' || cell[i] == ',' || cell[i] == '\n') {
            text += ' ';
        } else {
            text += cell[i];
        }
    }
    std::vector<double> numbers;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos)
            end = text.size();
        if (end > start) {
            double value = 0;
            const auto [stop, error] =
                std::from_chars(text.data() + start, text.data() + end, value);
            if (error != std::errc() || stop != text.data() + end)
                return {}; // not a number cell
            numbers.push_back(value);
        }
        start = end + 1;
    }
    return numbers;
}

// The digits after the point of each number in the cell; nullopt when they differ.
inline std::optional<int> apaCellDecimals(const std::string &cell)
{
    std::optional<int> decimals;
    for (std::size_t i = 0; i < cell.size(); ++i) {
        if (cell[i] != '.')
            continue;
        int digits = 0;
        while (i + 1 < cell.size() && cell[i + 1] >= '0' && cell[i + 1] <= '9') {
            ++digits;
            ++i;
        }
        if (decimals && *decimals != digits)
            return std::nullopt;
        decimals = digits;
    }
    return decimals;
}

} // namespace varimond::testing
