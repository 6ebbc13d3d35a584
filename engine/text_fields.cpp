// Fields of a delimited line, and cutting and padding texts by characters.
#include "text_fields.h"

namespace varimond {

namespace {

constexpr std::string_view kBlankFill = "                         "; // 25 blanks

bool isContinuationByte(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The byte length of the first n characters; continuation bytes never start a character.
std::size_t prefixBytes(std::string_view text, std::size_t n)
{
    std::size_t i = 0;
    for (std::size_t chars = 0; i < text.size(); ++i) {
        if (!isContinuationByte(text[i]) && chars++ == n)
            break;
    }
    return i;
}

} // namespace

std::string_view fieldOf(std::string_view line, char delimiter, int n)
{
    std::size_t start = 0;
    for (int field = 1; field < n; ++field) {
        const std::size_t tab = line.find(delimiter, start);
        if (tab == std::string_view::npos)
            return {};
        start = tab + 1;
    }
    if (n < 1)
        return {};
    const std::size_t end = line.find(delimiter, start);
    return line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

std::size_t characterCount(std::string_view text)
{
    std::size_t count = 0;
    for (char c : text)
        count += isContinuationByte(c) ? 0 : 1;
    return count;
}

std::string leftChars(std::string_view text, std::size_t n)
{
    return std::string(text.substr(0, prefixBytes(text, n)));
}

std::string fitColumn(std::string_view text, std::size_t width)
{
    std::string cell(text);
    cell += kBlankFill;
    cell.resize(prefixBytes(cell, width));
    return cell;
}

} // namespace varimond
