// The journal's table as a Word document (Office Open XML): one portrait A4 page with margins of
// 2.5 cm, the table in 10 pt Times New Roman with fixed column widths.
#pragma once

#include "engine/document/apa_table.h"

#include <string>

namespace varimond
{

// document.xml alone, for tests that read the cells.
std::string apaDocxDocumentXml(const ApaTable &table);
// The whole .docx file. Throws std::runtime_error when the archive cannot be made.
std::string apaDocx(const ApaTable &table);

} // namespace varimond
