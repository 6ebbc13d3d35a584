// The output written to a file named by --output: whole, or not at all.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace varimond::cli
{

// Writes the bytes to a file beside the path, then puts it in the path's place, so a failure
// leaves an earlier file as it was. Nothing on success, the reason in plain words on failure.
std::optional<std::string> writeOutputFile(const std::string &path, std::string_view bytes);

} // namespace varimond::cli
