// Cells of the table formats that other programs take: CSV fields, tab-separated cells and
// HTML text, written the same way by every export.
#pragma once

#include <string>
#include <string_view>

namespace varimond
{

std::string csvField(std::string_view text);     // quoted when needed, quotes doubled
std::string csvTextField(std::string_view text); // csvField with the formula guard
std::string htmlEscaped(std::string_view text);  // & < > " ' as entities
std::string tsvCell(std::string_view text);      // tabs, CR and LF as blanks

} // namespace varimond
