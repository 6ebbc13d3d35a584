// Finding the tables of a PDF: the engine's search over each page's words.
#include "pdf/pdf_tables.h"

namespace varimond
{

std::vector<PdfTable> findCorrelationTables(const PdfDocument &document)
{
    std::vector<PdfTable> tables;
    for (int page = 0; page < document.pageCount(); ++page) {
        for (PageTable &table : findCorrelationTables(document.words(page)))
            tables.push_back({page, std::move(table)});
    }
    return tables;
}

std::string tableListing(const PdfTable &table)
{
    return tableListing(table.page + 1, table.table);
}

} // namespace varimond
