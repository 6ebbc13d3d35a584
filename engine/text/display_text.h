// Texts from outside the program (a file name, a name from the data file) made safe to show
// inside one line of the report or of a message.
#pragma once

#include <string>
#include <string_view>

namespace varimond
{

// The UTF-8 text with every character that could break the line or make it read otherwise
// replaced by U+FFFD, one for one, so the number of characters stays: the control characters
// (U+0000 to U+001F, U+007F, U+0080 to U+009F), the line and paragraph separators (U+2028,
// U+2029) and the bidirectional embedding, override and isolate controls (U+202A to U+202E,
// U+2066 to U+2069), which would reorder what follows them on the line.
std::string displayText(std::string_view text);

} // namespace varimond
