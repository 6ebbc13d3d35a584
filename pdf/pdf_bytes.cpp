// Reading a PDF file whole, and finding where its header starts.
#include "pdf/pdf_document.h"

#include "pdf/pdf_limits.h"

namespace varimond
{

namespace
{

constexpr std::string_view kHeader = "%PDF-";
// Viewers take a header that some other bytes precede, within the first kilobyte.
constexpr std::size_t kHeaderWithin = 1024;

} // namespace

PdfBytes readPdfBytes(ByteSource &source)
{
    PdfBytes bytes;
    std::size_t size = 0;
    for (;;) {
        bytes.data.resize(size + (std::size_t(1) << 20));
        const std::size_t got = source.read(bytes.data.data() + size, bytes.data.size() - size);
        size += got;
        if (got == 0)
            break;
        if (size > kMaxPdfBytes)
            throw PdfError(kPdfTooLarge);
    }
    bytes.data.resize(size);
    bytes.data.shrink_to_fit();
    return bytes;
}

std::optional<std::size_t> pdfHeaderOffset(std::string_view bytes)
{
    const std::size_t at = bytes.substr(0, kHeaderWithin + kHeader.size() - 1).find(kHeader);
    if (at == std::string_view::npos)
        return std::nullopt;
    return at;
}

} // namespace varimond
