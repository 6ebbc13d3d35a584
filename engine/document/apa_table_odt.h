// The journal's table as an OpenDocument text: one portrait A4 page with margins of 2.5 cm, the
// table in 10 pt Times New Roman with fixed column widths.
#pragma once

#include "engine/document/apa_table.h"

#include <string>

namespace varimond
{

// content.xml alone, for tests that read the cells.
std::string apaOdtContentXml(const ApaTable &table);
// The whole .odt file. Throws std::runtime_error when the archive cannot be made.
std::string apaOdt(const ApaTable &table);

} // namespace varimond
