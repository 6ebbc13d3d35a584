// Text as XML character data: the markup characters as entities, and the control characters
// that XML 1.0 cannot hold as U+FFFD, so a name from a file can never break a document.
#pragma once

#include <string>
#include <string_view>

namespace varimond
{

std::string xmlEscaped(std::string_view text);

} // namespace varimond
