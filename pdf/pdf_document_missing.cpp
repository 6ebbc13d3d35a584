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

PdfDocument::PdfDocument(PdfBytes, const Progress &)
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

PageImage PdfDocument::render(int, double, int, int, int, int) const
{
    return {};
}

} // namespace varimond
