// Cells of CSV, tab-separated text and HTML.
#include "engine/text/cell_text.h"

namespace varimond
{

std::string tsvCell(std::string_view text)
{
    std::string cell(text);
    for (char &c : cell) {
        if (c == '\t' || c == '\r' || c == '\n')
            c = ' ';
    }
    return cell;
}

std::string csvField(std::string_view text)
{
    if (text.find_first_of(",\"\r\n") == std::string_view::npos)
        return std::string(text);
    std::string field = "\"";
    for (char c : text) {
        if (c == '"')
            field += '"';
        field += c;
    }
    field += '"';
    return field;
}

std::string formulaGuarded(std::string_view text)
{
    const bool formulaLike =
        !text.empty() && (text[0] == '=' || text[0] == '+' || text[0] == '-' || text[0] == '@' ||
                          text[0] == '\t' || text[0] == '\r');
    return formulaLike ? "'" + std::string(text) : std::string(text);
}

std::string csvTextField(std::string_view text)
{
    return csvField(formulaGuarded(text));
}

std::string tsvTextCell(std::string_view text)
{
    return tsvCell(formulaGuarded(text));
}

std::string htmlEscaped(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

} // namespace varimond
