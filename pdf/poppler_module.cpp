// PdfDocument over poppler's C++ interface (poppler-cpp), which needs no Qt.
#include "pdf/pdf_document.h"

#include "pdf/pdf_limits.h"
#include "pdf/unpacked_size.h"

#include <poppler-document.h>
#include <poppler-global.h>
#include <poppler-image.h>
#include <poppler-page-renderer.h>
#include <poppler-page.h>

#include <cmath>
#include <cstring>

namespace varimond
{

namespace
{

// Poppler writes its complaints about damaged files to standard error; they reach the user as
// our own message instead.
void quiet(const std::string &, void *) {}

std::string utf8Of(const poppler::ustring &text)
{
    const poppler::byte_array bytes = text.to_utf8();
    return std::string(bytes.begin(), bytes.end());
}

} // namespace

struct PdfDocument::Pages {
    std::string bytes; // poppler reads them in place: they stay while the document does
    std::unique_ptr<poppler::document> document;

    std::unique_ptr<poppler::page> page(int index) const
    {
        if (index < 0 || index >= document->pages())
            throw PdfError("The PDF has no page " + std::to_string(index + 1) + ".");
        std::unique_ptr<poppler::page> result(document->create_page(index));
        if (!result)
            throw PdfError("Page " + std::to_string(index + 1) + " of the PDF cannot be read.");
        return result;
    }
};

bool pdfSupported()
{
    return true;
}

PdfDocument::PdfDocument(PdfBytes bytes, const Progress &progress)
    : pages_(std::make_unique<Pages>())
{
    poppler::set_debug_error_function(quiet, nullptr);
    pages_->bytes = std::move(bytes.data);
    if (pages_->bytes.size() > kMaxPdfBytes)
        throw PdfError(kPdfTooLarge);
    // Poppler unpacks a stream whole, without a bound, when a page needs it.
    if (unpackedSize(pages_->bytes, kMaxUnpackedBytes, progress) > kMaxUnpackedBytes)
        throw PdfError(kPdfUnpacksTooFar);
    pages_->document.reset(poppler::document::load_from_raw_data(
        pages_->bytes.data(), static_cast<int>(pages_->bytes.size())));
    if (!pages_->document)
        throw PdfError("The file cannot be read as a PDF.");
    if (pages_->document->is_locked())
        throw PdfError("The PDF is locked by a password.");
}

PdfDocument::~PdfDocument() = default;

int PdfDocument::pageCount() const
{
    return pages_->document->pages();
}

PageBox PdfDocument::pageSize(int page) const
{
    const poppler::rectf rect = pages_->page(page)->page_rect();
    return {0, 0, rect.width(), rect.height()};
}

std::vector<PageWord> PdfDocument::words(int page) const
{
    std::vector<PageWord> words;
    for (const poppler::text_box &box : pages_->page(page)->text_list()) {
        const poppler::rectf rect = box.bbox();
        words.push_back(
            {utf8Of(box.text()), {rect.left(), rect.top(), rect.right(), rect.bottom()}});
    }
    return words;
}

PageImage PdfDocument::render(int page, double dotsPerInch) const
{
    const PageBox size = pageSize(page);
    const double scale = dotsPerInch / 72;
    return render(page, dotsPerInch, 0, 0, int(std::ceil(size.width() * scale)),
                  int(std::ceil(size.height() * scale)));
}

PageImage PdfDocument::render(int page, double dotsPerInch, int x, int y, int width,
                              int height) const
{
    if (!(dotsPerInch > 0) || width <= 0 || height <= 0 ||
        double(width) * double(height) > kMaxPagePixels)
        throw PdfError("Page " + std::to_string(page + 1) + " of the PDF is too large to draw.");
    poppler::page_renderer renderer;
    renderer.set_render_hint(poppler::page_renderer::antialiasing);
    renderer.set_render_hint(poppler::page_renderer::text_antialiasing);
    renderer.set_image_format(poppler::image::format_argb32);
    renderer.set_paper_color(0xffffffff);
    const poppler::image image = renderer.render_page(pages_->page(page).get(), dotsPerInch,
                                                      dotsPerInch, x, y, width, height);
    if (!image.is_valid())
        throw PdfError("Page " + std::to_string(page + 1) + " of the PDF cannot be drawn.");
    PageImage result;
    result.width = image.width();
    result.height = image.height();
    result.pixels.resize(static_cast<std::size_t>(result.width) *
                         static_cast<std::size_t>(result.height));
    for (int row = 0; row < result.height; ++row)
        std::memcpy(result.pixels.data() +
                        static_cast<std::size_t>(row) * static_cast<std::size_t>(result.width),
                    image.const_data() + static_cast<std::ptrdiff_t>(row) * image.bytes_per_row(),
                    static_cast<std::size_t>(result.width) * sizeof(std::uint32_t));
    return result;
}

} // namespace varimond
