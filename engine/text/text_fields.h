// Fields of a delimited line, and cutting and padding texts by characters (UTF-8 code points).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace varimond
{

// The n-th field (counted from 1) of a line split at the delimiter, unchanged; "" past the last.
std::string_view fieldOf(std::string_view line, char delimiter, int n);

// The number of characters of a UTF-8 text.
std::size_t characterCount(std::string_view text);

// The first n characters of a UTF-8 text; the whole text when it is shorter.
std::string leftChars(std::string_view text, std::size_t n);

// A report cell: the text followed by 25 blanks, cut to width characters.
std::string fitColumn(std::string_view text, std::size_t width);
// The same cell appended to out, without a string of its own.
void appendColumn(std::string &out, std::string_view text, std::size_t width);

} // namespace varimond
