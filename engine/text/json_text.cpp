// JSON strings, numbers, fields and array elements.
#include "engine/text/json_text.h"

#include "engine/text/number_text.h"

#include <cmath>
#include <cstdio>

namespace varimond
{

namespace
{

// Nothing to separate from right after an object or an array opens.
void appendSeparator(std::string &json)
{
    if (!json.empty() && json.back() != '{' && json.back() != '[')
        json += ',';
}

} // namespace

std::string jsonString(std::string_view text)
{
    std::string out = "\"";
    out.reserve(text.size() + 2);
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (byte < 0x20 || byte == 0x7F) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(byte));
                out += escape;
            } else {
                out += c;
            }
        }
    }
    out += '"';
    return out;
}

std::string jsonNumber(double value)
{
    return std::isfinite(value) ? formatShortest(value) : "null";
}

const char *jsonBool(bool value)
{
    return value ? "true" : "false";
}

void appendJsonField(std::string &json, std::string_view key, std::string_view value)
{
    appendSeparator(json);
    json += jsonString(key);
    json += ':';
    json += value;
}

void appendJsonNumbers(std::string &json,
                       std::initializer_list<std::pair<std::string_view, double>> fields)
{
    for (const auto &[key, value] : fields)
        appendJsonField(json, key, jsonNumber(value));
}

void appendJsonElement(std::string &json, std::string_view value)
{
    appendSeparator(json);
    json += value;
}

} // namespace varimond
