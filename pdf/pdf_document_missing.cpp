// PdfDocument in a build without poppler: every PDF is refused with kNoPdfSupport.
#include "pdf/pdf_document.h"

namespace varimond
{

struct PdfDocument::Pages {
};

bool pdfSupported()
{
    return false;
}

PdfDocument::PdfDocument(const std::string &)
{
    throw PdfError(kNoPdfSupport);
}

PdfDocument::~PdfDocument() = default;

int PdfDocument::pageCount() const
{
    return 0;
}

PageBox PdfDocument::pageSize(int) const
{
    return {};
}

std::vector<PageWord> PdfDocument::words(int) const
{
    return {};
}

PageImage PdfDocument::render(int, double) const
{
    return {};
}

} // namespace varimond
