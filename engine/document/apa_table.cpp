// The journal's table of a run or a matrix: cells at the chosen decimals, column widths that
// keep every number on one line within the page, and the note.
#include "engine/document/apa_table.h"

#include "engine/analysis/run_analysis.h"
#include "engine/document/apa_number.h"
#include "engine/matrix/rounding_notes.h"
#include "engine/text/number_text.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace varimond
{

namespace
{

using Style = TextRun::Style;

constexpr char kNoBreakSpace[] = "\xC2\xA0";
constexpr double kCmPerPoint = 2.54 / 72;
constexpr double kCellPaddingCm = 0.45; // both sides: Word's default 0.19 cm each, and a margin
// Glyph widths of Times New Roman (and the metric-compatible Liberation Serif) are known to a
// few per cent; a tenth more keeps the estimate on the safe side.
constexpr double kWidthMargin = 1.1;
constexpr double kMinNameWidthCm = 2.5;

struct Estimate {
    double value = 0;
    std::optional<Interval> interval;
};

// One predictor's values, whatever the table was made from.
struct Line {
    std::string name;
    double beta = 0;
    double r = 0;
    Estimate d;
    std::optional<Estimate> dominance;
    bool important = false;
};

struct Source {
    std::vector<Line> lines;
    bool intervals = false;
    bool dominance = false;
    bool dominanceIntervals = false; // none for weights estimated from random orders
    double level = kDefaultLevel;
};

int clampedDecimals(int decimals)
{
    return decimals >= 3 ? 3 : 2;
}

// The advance of a character in a Times-like face, in em: exact for what number cells hold
// (digits, point, comma, brackets, the minus, blanks), an upper average for letters.
double glyphEm(char32_t c)
{
    if (c >= '0' && c <= '9')
        return 0.5;
    switch (c) {
    case '.':
    case ',':
    case ' ':
    case 0xA0:
        return 0.25;
    case '[':
    case ']':
        return 0.333;
    case 0x2212: // minus
        return 0.564;
    case '%':
        return 0.833;
    default:
        break;
    }
    if (c >= 'A' && c <= 'Z')
        return 0.722;
    if (c >= 'a' && c <= 'z')
        return 0.5;
    return 0.75; // anything else, generously
}

// The width of a line of text (UTF-8), in em.
double lineEm(const std::string &text)
{
    double em = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const std::size_t length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
        char32_t c = length == 1 ? byte : byte & (0x3F >> (length - 1));
        for (std::size_t k = 1; k < length && i + k < text.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        em += glyphEm(c);
        i += length;
    }
    return em;
}

RichText italic(const std::string &text)
{
    return {{text, Style::Italic}};
}

RichText operator+(RichText a, const RichText &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

RichText rSquareText()
{
    return {{"R", Style::Italic}, {"\xC2\xB2", Style::Plain}};
}

// "2,000": thousands grouped as a journal prints them.
std::string grouped(long value)
{
    std::string digits = std::to_string(value < 0 ? -value : value);
    for (int i = int(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(std::size_t(i), ",");
    return value < 0 ? "\xE2\x88\x92" + digits : digits;
}

// A negative d that rounds to zero keeps its minus: its sign is what the notes speak of.
RichText estimateCell(const Estimate &estimate, int decimals, LeadingZero zero, bool brokenLine)
{
    std::string text = apaNumberKeepingSign(estimate.value, decimals, zero);
    if (estimate.interval) {
        text += brokenLine ? "\n" : kNoBreakSpace;
        text += apaInterval(estimate.interval->lower, estimate.interval->upper, decimals, zero);
    }
    return plain(text);
}

std::vector<ApaColumn> headings(const Source &source)
{
    const std::string interval =
        source.intervals ? " [" + formatPercentTenths(source.level) + " CI]" : std::string();
    std::vector<ApaColumn> columns = {
        {plain("Predictor"), 0, false},
        {plain("\xCE\xB2"), 0, true},
        {italic("r"), 0, true},
        {plain("Pratt\xE2\x80\x99s ") + italic("d") + plain(interval), 0, true},
        {italic("d") + plain(" as % of ") + rSquareText(), 0, true},
    };
    // A heading names an interval only where its cells hold one.
    if (source.dominance)
        columns.push_back(
            {plain("General dominance" + (source.dominanceIntervals ? interval : std::string())), 0,
             true});
    return columns;
}

std::vector<std::vector<RichText>> cells(const Source &source, int decimals, bool brokenLines)
{
    std::vector<std::vector<RichText>> rows;
    for (const Line &line : source.lines) {
        RichText name = plain(line.name);
        if (line.important)
            name.push_back({"a", Style::Superscript});
        std::vector<RichText> row = {
            name,
            // A standardized beta and Pratt's d can exceed 1: they keep the zero; r, a share of
            // R-square and a dominance weight cannot.
            plain(apaNumber(line.beta, decimals, LeadingZero::Kept)),
            plain(apaNumber(line.r, decimals, LeadingZero::Dropped)),
            estimateCell(line.d, decimals, LeadingZero::Kept, brokenLines),
            // A percent carries d's precision: .301 is 30.1 %.
            plain(apaNumberKeepingSign(line.d.value * 100, decimals - 1, LeadingZero::Kept)),
        };
        if (source.dominance)
            row.push_back(estimateCell(line.dominance.value_or(Estimate{}), decimals,
                                       LeadingZero::Dropped, brokenLines));
        rows.push_back(std::move(row));
    }
    return rows;
}

double emToCm(double em)
{
    return em * kWidthMargin * kApaFontPoints * kCmPerPoint;
}

// The widest of the parts of a text cut at `separator`, as set in the table, padding included.
double widestPartCm(const std::string &text, char separator)
{
    double widest = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(separator, start);
        if (end == std::string::npos)
            end = text.size();
        widest = std::max(widest, lineEm(text.substr(start, end - start)));
        start = end + 1;
    }
    return emToCm(widest) + kCellPaddingCm;
}

// The narrowest a heading may be: its longest word on a line of its own.
double headingWidthCm(const RichText &heading)
{
    return widestPartCm(plainTextOf(heading), ' ');
}

// Widths for the numeric columns as their cells need them, the rest to the names; false when the
// names would be left less than kMinNameWidthCm.
bool fitWidths(std::vector<ApaColumn> &columns, const std::vector<std::vector<RichText>> &rows)
{
    double numeric = 0;
    for (std::size_t c = 1; c < columns.size(); ++c) {
        double width = headingWidthCm(columns[c].heading);
        for (const auto &row : rows)
            width = std::max(width, apaCellWidthCm(row[c]));
        columns[c].widthCm = width;
        numeric += width;
    }
    columns[0].widthCm = kApaTextWidthCm - numeric;
    return columns[0].widthCm >= kMinNameWidthCm;
}

// The farthest that a value reached within the rounding lies from the value shown.
double farthestReached(const std::vector<ValueRange> &ranges, const MatrixAnalysis &analysis,
                       bool dominance)
{
    double farthest = 0;
    for (std::size_t j = 0; j < ranges.size() && j < analysis.predictors.size(); ++j) {
        const MatrixPredictorResult &x = analysis.predictors[j];
        const double value = dominance ? x.dominance.value_or(0.0) : x.d;
        farthest = std::max({farthest, value - ranges[j].low, ranges[j].high - value});
    }
    return farthest;
}

// A distance reached, rounded down to the thousandth: what is shown was reached.
std::string reachedText(double distance)
{
    return formatDecimals(std::floor(distance * 1000) / 1000, 3);
}

std::string decimalsOfInput(double halfUnit)
{
    if (!(halfUnit > 0))
        return {};
    return std::to_string(int(std::lround(-std::log10(2 * halfUnit))));
}

// "β and r as printed, to 2 decimals." from the half-units of the texts read; empty when a text
// was no number.
std::string inputRounding(const RunAnalysis &analysis)
{
    double widestBeta = 0, widestR = 0, narrowestBeta = 1e9, narrowestR = 1e9;
    for (const PredictorAnalysis &x : analysis.predictors) {
        if (!(x.betaHalfUnit > 0) || !(x.rHalfUnit > 0))
            return {};
        widestBeta = std::max(widestBeta, x.betaHalfUnit);
        narrowestBeta = std::min(narrowestBeta, x.betaHalfUnit);
        widestR = std::max(widestR, x.rHalfUnit);
        narrowestR = std::min(narrowestR, x.rHalfUnit);
    }
    const auto range = [](double widest, double narrowest) {
        const std::string fewest = decimalsOfInput(widest);
        const std::string most = decimalsOfInput(narrowest);
        return fewest == most ? fewest : fewest + " to " + most;
    };
    const std::string beta = range(widestBeta, narrowestBeta);
    const std::string r = range(widestR, narrowestR);
    if (beta == r)
        return "\xCE\xB2 and r as printed, to " + beta + " decimals.";
    return "\xCE\xB2 as printed to " + beta + " decimals, r to " + r + ".";
}

RichText importantNote(std::size_t p, int decimals)
{
    const double average = p == 0 ? 0.0 : 1.0 / double(p);
    return RichText{{"a", Style::Superscript}} + plain(" Important: a predictor whose ") +
           italic("d") + plain(" exceeds 1/") + italic("p") +
           plain(" = " + apaNumber(average, decimals, LeadingZero::Dropped) +
                 ", the share each of the " + std::to_string(p) +
                 " predictors would have if all were alike.");
}

// The notes on a negative d and on a d above 1 in the journal's form: their numbers printed as the
// cells print them, with a true minus and no plus; any other sentence as it is.
std::string journalSentence(const MatrixAnalysis &analysis, const std::string &sentence,
                            int decimals)
{
    for (const MatrixPredictorResult &x : analysis.predictors) {
        if (sentence == negativeShareNote(x.name, x.d, x.beta, x.r))
            return negativeShareNote(x.name, apaNumberKeepingSign(x.d, decimals, LeadingZero::Kept),
                                     apaNumberKeepingSign(x.beta, decimals, LeadingZero::Kept),
                                     apaNumberKeepingSign(x.r, decimals, LeadingZero::Dropped));
        if (sentence == shareAboveOneNote(x.name, x.d))
            return shareAboveOneNote(x.name, apaNumber(x.d, decimals, LeadingZero::Kept));
    }
    return sentence;
}

ApaTable assemble(const Source &source, const ApaTableOptions &options, std::string title)
{
    const int decimals = clampedDecimals(options.decimals);
    ApaTable table;
    table.number = options.number;
    table.title = options.title.empty() ? std::move(title) : options.title;
    table.columns = headings(source);
    table.rows = cells(source, decimals, false);
    if (!fitWidths(table.columns, table.rows)) {
        // Too wide for the page on one line: each interval goes under its value.
        table.rows = cells(source, decimals, true);
        fitWidths(table.columns, table.rows);
    }
    return table;
}

} // namespace

std::string defaultApaTitle(const std::string &criterion)
{
    const std::string title = "Relative importance of the predictors";
    return criterion.empty() ? title : title + " of " + criterion;
}

double apaCellWidthCm(const RichText &cell)
{
    return widestPartCm(plainTextOf(cell), '\n');
}

ApaTable apaTable(const RunAnalysis &analysis, const ApaTableOptions &options)
{
    const int decimals = clampedDecimals(options.decimals);
    Source source;
    for (const PredictorAnalysis &x : analysis.predictors)
        source.lines.push_back({x.name, x.beta, x.r, {x.d, {}}, {}, x.important});
    ApaTable table = assemble(source, options, defaultApaTitle());

    RichText note = italic("Note.") + plain(" ") + rSquareText() +
                    plain(" = " + apaNumber(analysis.rSquare, decimals, LeadingZero::Dropped) +
                          ", as given. Pratt\xE2\x80\x99s ") +
                    italic("d") + plain(" = \xCE\xB2 \xC3\x97 ") + italic("r") + plain(" / ") +
                    rSquareText() + plain(".");
    const std::string rounding = inputRounding(analysis);
    if (!rounding.empty()) {
        // "r" is italic wherever it stands for the correlation.
        const std::size_t at = rounding.find(" r ");
        note = note + plain(" " + rounding.substr(0, at + 1)) + italic("r") +
               plain(rounding.substr(at + 2));
    }
    table.notes.push_back(note);
    table.notes.push_back(importantNote(analysis.predictors.size(), decimals));
    return table;
}

ApaTable apaTable(const MatrixAnalysis &analysis, const ApaTableOptions &options)
{
    const int decimals = clampedDecimals(options.decimals);
    Source source;
    source.intervals = analysis.hasIntervals();
    source.dominance = analysis.hasDominance();
    source.dominanceIntervals = analysis.hasDominanceIntervals();
    source.level = analysis.level;
    const double average =
        analysis.predictors.empty() ? 0.0 : 1.0 / double(analysis.predictors.size());
    for (const MatrixPredictorResult &x : analysis.predictors) {
        Line line{x.name, x.beta, x.r, {x.d, x.dInterval}, {}, x.d > average};
        if (x.dominance)
            line.dominance = Estimate{*x.dominance, x.dominanceInterval};
        source.lines.push_back(std::move(line));
    }
    ApaTable table = assemble(source, options, defaultApaTitle(analysis.criterion));

    RichText note = italic("Note.") + plain(" ");
    if (analysis.sampleSize)
        note = note + italic("N") + plain(" = " + grouped(*analysis.sampleSize) + ". ");
    note = note + rSquareText() +
           plain(" = " + apaNumber(analysis.rSquare, decimals, LeadingZero::Dropped));
    if (analysis.adjustedRSquare)
        note = note + plain(", adjusted ") + rSquareText() +
               plain(" = " + apaNumber(*analysis.adjustedRSquare, decimals, LeadingZero::Dropped));
    if (analysis.rSquareInterval)
        note = note +
               plain(", " + formatPercentTenths(analysis.level) + " CI " +
                     apaInterval(analysis.rSquareInterval->lower, analysis.rSquareInterval->upper,
                                 decimals, LeadingZero::Dropped));
    note = note + plain(". Pratt\xE2\x80\x99s ") + italic("d") + plain(" = \xCE\xB2 \xC3\x97 ") +
           italic("r") + plain(" / ") + rSquareText() + plain("; the ") + italic("d") +
           plain(" add up to 1");
    if (source.dominance)
        note = note + plain(", the general dominance weights to ") + rSquareText();
    note = note + plain(". Computed from a correlation matrix.");
    if (source.intervals)
        note = note + plain(" Values in brackets are " + formatPercentTenths(analysis.level) +
                            " percentile intervals from " + grouped(analysis.draws) +
                            " parametric bootstrap draws under multivariate normality (seed " +
                            std::to_string(analysis.seed) + ").");
    // The ranges stay out of the columns, which must fit the page: their width is told here.
    if (analysis.hasRSquareRounding()) {
        const RoundingRanges &ranges = *analysis.rounding;
        std::string moves;
        if (analysis.hasRounding())
            moves =
                "d by as much as " + reachedText(farthestReached(ranges.pratt, analysis, false));
        if (analysis.hasDominanceRounding())
            moves += (moves.empty() ? "" : " and ") +
                     std::string("the general dominance weights by as much as ") +
                     reachedText(farthestReached(ranges.dominance, analysis, true));
        if (!moves.empty())
            note = note + plain(" Matrices within the rounding of the printed correlations (to " +
                                decimalsText(ranges.decimals) + ") move " + moves +
                                " from the values shown.");
    }
    for (const std::string &sentence : analysis.notes)
        note = note + plain(" " + journalSentence(analysis, sentence, decimals));
    table.notes.push_back(note);
    table.notes.push_back(importantNote(analysis.predictors.size(), decimals));
    return table;
}

} // namespace varimond
