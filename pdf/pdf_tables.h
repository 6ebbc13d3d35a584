// The correlation tables of a whole PDF, page by page.
#pragma once

#include "engine/matrix/page_tables.h"
#include "pdf/pdf_document.h"

#include <vector>

namespace varimond
{

struct PdfTable {
    int page = 0; // counted from 0
    PageTable table;
};

// Every correlation table of the document, in page order and top to bottom on a page.
std::vector<PdfTable> findCorrelationTables(const PdfDocument &document);

// "page 5: Table 1, 6 variables", the page counted from 1.
std::string tableListing(const PdfTable &table);

} // namespace varimond
