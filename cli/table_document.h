// The journal's table in the document format asked for: DOCX, ODT or HTML, or the method
// paragraph that goes with it as plain text.
#pragma once

#include "cli/command_line.h"
#include "engine/document/apa_table.h"

#include <string>

namespace varimond::cli
{

// The formats that write the journal's table or its method paragraph.
bool isDocumentFormat(OutputFormat format);

// The table as the command line asks for it: the default number, title and decimals, and the
// method paragraph in the document with --method-paragraph.
ApaTableOptions documentOptions(const RunOptions &options);

// The file's bytes for a document format. Throws std::runtime_error when the archive cannot be
// made.
std::string tableDocument(const ApaTable &table, OutputFormat format);

} // namespace varimond::cli
