// The journal's table in the document format asked for: DOCX, ODT or HTML.
#pragma once

#include "cli/command_line.h"
#include "engine/document/apa_table.h"

#include <string>

namespace varimond::cli
{

bool isDocumentFormat(OutputFormat format);

// The file's bytes for a document format. Throws std::runtime_error when the archive cannot be
// made.
std::string tableDocument(const ApaTable &table, OutputFormat format);

} // namespace varimond::cli
