// UTF-8 and the UTF-16 of the Windows API, both ways. Windows only.
#pragma once

#include <string>
#include <string_view>

namespace varimond::cli
{

std::wstring wideFromUtf8(std::string_view text);
std::string utf8FromWide(std::wstring_view text);

} // namespace varimond::cli
