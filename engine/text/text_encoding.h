// Decoding the encodings a data file may come in into UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace varimond
{

// Well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(std::string_view bytes);

// UTF-8 as it is, each ill-formed piece (the longest start of a sequence that cannot be
// completed, or a lone byte) replaced by U+FFFD.
std::string utf8WithReplacement(std::string_view bytes);

// Windows-1252 bytes as UTF-8. The five bytes the code page leaves undefined map to the C1
// controls of the same value, as web browsers read them.
std::string windows1252ToUtf8(std::string_view bytes);

// UTF-16 code units as UTF-8; an unpaired surrogate becomes U+FFFD.
std::string utf16ToUtf8(std::u16string_view units);

// Appends the UTF-8 form of one code point.
void appendUtf8(std::string &out, char32_t codePoint);

} // namespace varimond
