// Standard output and error as varimond-cli writes them: the bytes given, unchanged.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace varimond::cli
{

// On Windows: binary mode on the three standard streams, so "\n" never becomes "\r\n" and the
// report's CR LF never becomes CR CR LF. Nothing to do elsewhere.
void prepareStandardStreams();

// Writes all the bytes (UTF-8); a console on Windows gets them as UTF-16 text. Nothing on
// success, the reason in plain words on failure.
std::optional<std::string> writeStandardOutput(std::string_view bytes);
void writeStandardError(std::string_view bytes);

// Whether a person may be watching standard error: a terminal (or console), no file or pipe.
bool standardErrorIsTerminal();

} // namespace varimond::cli
