// The document writers by format.
#include "cli/table_document.h"

#include "engine/document/apa_table_docx.h"
#include "engine/document/apa_table_html.h"
#include "engine/document/apa_table_odt.h"

namespace varimond::cli
{

bool isDocumentFormat(OutputFormat format)
{
    return format == OutputFormat::Docx || format == OutputFormat::Odt ||
           format == OutputFormat::Html || format == OutputFormat::Method;
}

ApaTableOptions documentOptions(const RunOptions &options)
{
    ApaTableOptions table;
    table.methodInDocument = options.methodParagraph;
    return table;
}

std::string tableDocument(const ApaTable &table, OutputFormat format)
{
    switch (format) {
    case OutputFormat::Docx:
        return apaDocx(table);
    case OutputFormat::Odt:
        return apaOdt(table);
    case OutputFormat::Method:
        return apaMethodText(table) + '\n';
    default:
        return apaHtml(table);
    }
}

} // namespace varimond::cli
