// Finding the tables of a PDF: the engine's search over each page's words, page by page, with
// the pages that cannot be read or are too full of words set aside and named.
#include "pdf/pdf_tables.h"

#include "pdf/pdf_limits.h"

#include <algorithm>

namespace varimond
{

namespace
{

// 50000 as "50,000".
std::string grouped(long long number)
{
    std::string digits = std::to_string(number);
    for (int at = int(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(std::size_t(at), ",");
    return digits;
}

// "Page 2", "Pages 2 and 5", "Pages 2, 5 and 9", the pages counted from 1; the first few only.
std::string pagesNamed(const std::vector<int> &pages)
{
    constexpr std::size_t kNamed = 10;
    const std::size_t named = std::min(pages.size(), kNamed);
    std::string text = pages.size() == 1 ? "Page " : "Pages ";
    for (std::size_t i = 0; i < named; ++i) {
        if (i > 0)
            text += i + 1 == named && named == pages.size() ? " and " : ", ";
        text += grouped(pages[i] + 1);
    }
    if (named < pages.size())
        text += " and " + grouped(static_cast<long long>(pages.size() - named)) + " more";
    return text;
}

} // namespace

PdfSearch findCorrelationTables(const PdfDocument &document, const Progress &progress)
{
    PdfSearch search;
    search.pages = document.pageCount();
    search.searched = std::min(search.pages, kMaxSearchedPages);
    for (int page = 0; page < search.searched; ++page) {
        progress.step(double(page) / search.searched);
        std::vector<PageWord> words;
        try {
            words = document.words(page);
        } catch (const PdfError &) {
            search.unreadable.push_back(page);
            continue;
        }
        if (words.size() > kMaxPageWords) {
            search.wordy.push_back(page);
            continue;
        }
        for (PageTable &table : findCorrelationTables(words))
            search.tables.push_back({page, std::move(table)});
    }
    if (search.unreadable.size() == std::size_t(search.searched))
        throw PdfError(kNoPageReadable);
    progress.step(1);
    return search;
}

std::vector<std::string> searchNotes(const PdfSearch &search)
{
    std::vector<std::string> notes;
    if (!search.unreadable.empty())
        notes.push_back(pagesNamed(search.unreadable) + " of the PDF cannot be read.");
    if (!search.wordy.empty())
        notes.push_back(pagesNamed(search.wordy) +
                        (search.wordy.size() == 1 ? " holds" : " each hold") + " more than " +
                        grouped(kMaxPageWords) + " words and " +
                        (search.wordy.size() == 1 ? "was" : "were") + " not searched.");
    if (search.searched < search.pages)
        notes.push_back("Only the first " + grouped(search.searched) + " of the PDF's " +
                        grouped(search.pages) + " pages were searched.");
    return notes;
}

std::string tableListing(const PdfTable &table)
{
    return tableListing(table.page + 1, table.table);
}

} // namespace varimond
