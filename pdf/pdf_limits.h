// How much of a PDF Varimond reads: a small file can claim millions of pages, unpack to gigabytes
// or draw a page of a billion pixels, and each limit stops one of those with its own message.
#pragma once

#include <cstddef>

namespace varimond
{

// A file larger than this is not read at all: it is held in memory while it is open.
inline constexpr std::size_t kMaxPdfBytes = std::size_t(512) << 20;
inline constexpr const char *kPdfTooLarge =
    "The file is larger than 512 MB, more than Varimond reads as a PDF.";

// The compressed streams of the file together unpack to no more than this; papers with their
// fonts and figures unpack to a few tens of megabytes.
inline constexpr std::size_t kMaxUnpackedBytes = std::size_t(256) << 20;
inline constexpr const char *kPdfUnpacksTooFar =
    "The PDF's compressed streams unpack to more than 256 MB, more than Varimond reads.";

// Pages past this one are not searched for tables (a book of proceedings has a few thousand).
inline constexpr int kMaxSearchedPages = 10000;

// The search stops once the pages read hold more words than this: a book of a thousand pages
// holds about half as many. A bound on all pages, not on one: poppler 22.12 gave no more than
// 25,000 words of a page that held 60,000, so a file of many such pages is what takes long.
inline constexpr std::size_t kMaxSearchedWords = 1000000;

// The largest picture of a page that is drawn: 16 million pixels, 64 MB.
inline constexpr double kMaxPagePixels = 16e6;

} // namespace varimond
