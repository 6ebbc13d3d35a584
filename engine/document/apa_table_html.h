// The journal's table as an HTML page for a word processor or a browser: number, title, the table
// with rules above and below its heading and below its last row, and the note.
#pragma once

#include "engine/document/apa_table.h"

#include <string>

namespace varimond
{

// A whole page, UTF-8; every text escaped, never taken as markup. Styles are inline, as the
// clipboard's readers drop a page's style sheet.
std::string apaHtml(const ApaTable &table);

// The method paragraph alone as an HTML page, as the clipboard takes it beside the plain text.
std::string apaMethodHtml(const ApaTable &table);

} // namespace varimond
