// Texts from outside the program made safe to show inside one line of the report or a message.
#include "engine/text/display_text.h"

namespace varimond
{

namespace
{

constexpr char kReplacement[] = "\xEF\xBF\xBD"; // U+FFFD

// The byte length of the character at i when it must not be shown, else 0. Works on the bytes
// of well-formed UTF-8; any other byte passes through as it is.
std::size_t unsafeCharacterAt(std::string_view text, std::size_t i)
{
    const auto byte = [&](std::size_t k) {
        return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0;
    };
    const unsigned char lead = byte(0);
    if (lead < 0x20 || lead == 0x7F)
        return 1; // C0 controls and DEL
    if (lead == 0xC2 && byte(1) >= 0x80 && byte(1) <= 0x9F)
        return 2; // C1 controls
    if (lead == 0xE2 && byte(1) == 0x80 && byte(2) >= 0xA8 && byte(2) <= 0xAE)
        return 3; // line and paragraph separators, embedding and override controls
    if (lead == 0xE2 && byte(1) == 0x81 && byte(2) >= 0xA6 && byte(2) <= 0xA9)
        return 3; // isolate controls
    return 0;
}

} // namespace

std::string displayText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t unsafe = unsafeCharacterAt(text, i);
        if (unsafe == 0) {
            out += text[i++];
            continue;
        }
        out += kReplacement;
        i += unsafe;
    }
    return out;
}

} // namespace varimond
