// Cells of the table formats that other programs take: CSV fields, tab-separated cells and
// HTML text, written the same way by every export.
#pragma once

#include <string>
#include <string_view>

namespace varimond
{

// The formula guard: a text that begins with =, +, -, @, a tab or a CR gets a leading
// apostrophe, so a spreadsheet that takes it in never runs it as a formula.
std::string formulaGuarded(std::string_view text);

std::string csvField(std::string_view text);     // quoted when needed, quotes doubled
std::string csvTextField(std::string_view text); // csvField with the formula guard
std::string htmlEscaped(std::string_view text);  // & < > " ' as entities
std::string tsvCell(std::string_view text);      // tabs, CR and LF as blanks
std::string tsvTextCell(std::string_view text);  // tsvCell with the formula guard

} // namespace varimond
