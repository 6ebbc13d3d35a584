// Fields of a delimited line, and cutting and padding texts by characters.
#include "engine/text/text_fields.h"

namespace varimond
{

namespace
{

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

void appendColumn(std::string &out, std::string_view text, std::size_t width)
{
    const std::size_t bytes = prefixBytes(text, width);
    out.append(text.data(), bytes);
    // The blank fill runs out past 25 blanks; no column is that wide.
    const std::size_t shown = characterCount(text.substr(0, bytes));
    const std::size_t blanks = width > shown ? width - shown : 0;
    out.append(kBlankFill.data(), blanks < kBlankFill.size() ? blanks : kBlankFill.size());
}

std::string fitColumn(std::string_view text, std::size_t width)
{
    std::string cell;
    appendColumn(cell, text, width);
    return cell;
}

} // namespace varimond
