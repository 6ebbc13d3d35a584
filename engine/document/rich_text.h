// Text with the little formatting a printed table needs: italic letters for statistics, a bold
// table number, a superscript mark, a line break inside a cell.
#pragma once

#include <string>
#include <vector>

namespace varimond
{

struct TextRun {
    enum class Style { Plain, Italic, Bold, Superscript };
    std::string text; // UTF-8; "\n" breaks the line
    Style style = Style::Plain;
};

using RichText = std::vector<TextRun>;

inline RichText plain(std::string text)
{
    return {{std::move(text), TextRun::Style::Plain}};
}

// The runs' texts one after the other, formatting dropped.
inline std::string plainTextOf(const RichText &text)
{
    std::string whole;
    for (const TextRun &run : text)
        whole += run.text;
    return whole;
}

} // namespace varimond
