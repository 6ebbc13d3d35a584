// What a cell of a text data file holds: a number (with a decimal point or a decimal comma), a
// date, or neither. No locale is consulted.
#pragma once

#include <optional>
#include <string_view>

namespace varimond
{

// A decimal number and nothing else, blanks around it aside: an optional sign, digits with
// decimalSeparator ('.' or ',') as the point (".5" and "5." too), an optional exponent. No
// thousands separators, no "inf" or "nan", nothing too large for a double. Converted with
// std::from_chars, so the value is the double nearest the decimal.
std::optional<double> cellNumber(std::string_view cell, char decimalSeparator);

// A calendar date written YYYY-MM-DD, blanks around it aside, as days since 1970-01-01.
std::optional<double> cellIsoDate(std::string_view cell);

// The cell without the blanks (spaces and tabs) around it.
std::string_view trimmedCell(std::string_view cell);

// Whether a cell, trimmed, stands for a missing value: empty, or "NA" as R writes one.
bool isMissingCell(std::string_view trimmed);

} // namespace varimond
