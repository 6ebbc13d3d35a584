// A PDF file's pages: their size, their words with boxes, and a page drawn as a picture. Behind
// it stands poppler's C++ interface, where the build has it; without it, opening fails with
// kNoPdfSupport.
#pragma once

#include "engine/matrix/page_words.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace varimond
{

// A PDF that cannot be read, or a build without PDF support; the message is plain text.
class PdfError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

inline constexpr const char *kNoPdfSupport =
    "This build of Varimond reads no PDF: it was made without poppler (libpoppler-cpp).";

// Whether this build reads PDF files.
bool pdfSupported();

// A drawn page: width x height pixels, each 0xAARRGGBB, row by row, no padding.
struct PageImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

class PdfDocument
{
public:
    // Throws PdfError when the file cannot be opened or read, or is locked by a password.
    explicit PdfDocument(const std::string &path);
    ~PdfDocument();
    PdfDocument(const PdfDocument &) = delete;
    PdfDocument &operator=(const PdfDocument &) = delete;

    int pageCount() const;
    // Pages count from 0 here. The size in points, the page's top left at (0, 0).
    PageBox pageSize(int page) const;
    // Every word of the page with its box in points, y growing downward.
    std::vector<PageWord> words(int page) const;
    // The page drawn at the given resolution (72 draws a point as a pixel), white behind it.
    PageImage render(int page, double dotsPerInch) const;

private:
    struct Pages;
    std::unique_ptr<Pages> pages_;
};

} // namespace varimond
