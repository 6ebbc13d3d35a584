// Reads a correlation matrix from a text table as papers and spreadsheets print it.
#include "engine/matrix/correlation_matrix_reader.h"
#include "engine/text/text_byte_source.h"

#include "engine/text/display_text.h"
#include "engine/text/line_reader.h"
#include "engine/text/number_text.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace varimond
{

namespace
{

constexpr std::string_view kMinusSign = "\xE2\x88\x92";
constexpr std::string_view kEnDash = "\xE2\x80\x93";
constexpr std::string_view kEmDash = "\xE2\x80\x94";
constexpr std::string_view kNoBreakSpace = "\xC2\xA0";
// Two halves of a full matrix may differ by rounding in print, not more.
constexpr double kHalvesTolerance = 0.001 + 1e-12;

enum class Separator { Tab, Semicolon, Comma, Spaces };

struct Cell {
    std::string text;
    int column; // counted from 1 within its line
};

struct Row {
    int line; // counted from 1 within the text, blank lines included
    std::vector<Cell> cells;
};

enum class CellKind { Blank, Dash, Number, Text };

struct CellValue {
    CellKind kind = CellKind::Text;
    double value = 0;
};

// Length of a blank (space, tab or no-break space) at the position, 0 if none.
std::size_t blankAt(std::string_view text, std::size_t at)
{
    if (text[at] == ' ' || text[at] == '\t')
        return 1;
    if (text.substr(at, kNoBreakSpace.size()) == kNoBreakSpace)
        return kNoBreakSpace.size();
    return 0;
}

std::string_view trim(std::string_view text)
{
    while (!text.empty() && blankAt(text, 0) != 0)
        text.remove_prefix(blankAt(text, 0));
    for (;;) {
        if (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
            text.remove_suffix(1);
        else if (text.size() >= kNoBreakSpace.size() &&
                 text.substr(text.size() - kNoBreakSpace.size()) == kNoBreakSpace)
            text.remove_suffix(kNoBreakSpace.size());
        else
            return text;
    }
}

// A whole cell read as a number in the engine's grammar, once a leading minus sign U+2212 is
// written "-" and, where the comma is not the separator, a decimal comma is written ".".
std::optional<double> numberOfCell(std::string_view text, bool decimalComma)
{
    std::string ascii;
    if (text.substr(0, kMinusSign.size()) == kMinusSign) {
        ascii += '-';
        text.remove_prefix(kMinusSign.size());
    }
    ascii += text;
    if (decimalComma)
        std::replace(ascii.begin(), ascii.end(), ',', '.');
    if (!isWholeNumber(ascii))
        return std::nullopt;
    return numberFromText(ascii);
}

CellValue valueOfCell(std::string_view text, bool decimalComma)
{
    if (text.empty())
        return {CellKind::Blank, 0};
    if (text == "-" || text == kEnDash || text == kEmDash)
        return {CellKind::Dash, 0};
    if (const auto number = numberOfCell(text, decimalComma))
        return {CellKind::Number, *number};
    return {CellKind::Text, 0};
}

// Tabs, then semicolons, then commas win; commas that only ever stand between two digits, in a
// text with no decimal point, are decimal commas between cells separated by spaces.
Separator separatorOf(const std::vector<std::pair<int, std::string>> &lines)
{
    bool tab = false, semicolon = false, comma = false;
    bool commasBetweenDigits = true, decimalPoint = false;
    for (const auto &[number, line] : lines) {
        for (std::size_t i = 0; i < line.size(); ++i) {
            const char c = line[i];
            tab = tab || c == '\t';
            semicolon = semicolon || c == ';';
            if (c == ',') {
                comma = true;
                if (i == 0 || i + 1 == line.size() || !isDigit(line[i - 1]) ||
                    !isDigit(line[i + 1]))
                    commasBetweenDigits = false;
            }
            if (c == '.' && i + 1 < line.size() && isDigit(line[i + 1]))
                decimalPoint = true;
        }
    }
    if (tab)
        return Separator::Tab;
    if (semicolon)
        return Separator::Semicolon;
    if (comma && !(commasBetweenDigits && !decimalPoint))
        return Separator::Comma;
    return Separator::Spaces;
}

// A leading numbering of a name, "1." or "3)".
bool isNumbering(std::string_view text)
{
    if (text.size() < 2 || (text.back() != '.' && text.back() != ')'))
        return false;
    return std::all_of(text.begin(), text.end() - 1, isDigit);
}

std::vector<Cell> splitAt(std::string_view line, char separator)
{
    std::vector<Cell> cells;
    int column = 1;
    for (;;) {
        const std::size_t end = line.find(separator);
        cells.push_back({displayText(trim(line.substr(0, end))), column++});
        if (end == std::string_view::npos)
            break;
        line.remove_prefix(end + 1);
    }
    while (!cells.empty() && cells.back().text.empty())
        cells.pop_back();
    return cells;
}

std::vector<Cell> splitAtSpaces(std::string_view line, bool decimalComma)
{
    std::vector<Cell> cells;
    std::size_t at = 0;
    while (at < line.size()) {
        if (const std::size_t blank = blankAt(line, at)) {
            at += blank;
            continue;
        }
        const std::size_t start = at;
        while (at < line.size() && blankAt(line, at) == 0)
            ++at;
        cells.push_back({displayText(line.substr(start, at - start)), 0});
    }
    // "1. Age" is one name: the numbering belongs to the word after it.
    if (cells.size() >= 2 && isNumbering(cells[0].text) &&
        valueOfCell(cells[1].text, decimalComma).kind == CellKind::Text) {
        cells[0].text += ' ' + cells[1].text;
        cells.erase(cells.begin() + 1);
    }
    for (std::size_t i = 0; i < cells.size(); ++i)
        cells[i].column = static_cast<int>(i) + 1;
    return cells;
}

std::string rowAt(int line)
{
    return "Row " + std::to_string(line);
}

std::string cellAt(int line, int column)
{
    return rowAt(line) + ", column " + std::to_string(column);
}

[[noreturn]] void refuseCell(int line, int column, const std::string &what)
{
    throw MatrixTextError(cellAt(line, column) + ": " + what, line, column);
}

std::string quoted(const std::string &text)
{
    return "\"" + text + "\"";
}

std::string valuesText(std::size_t count)
{
    return std::to_string(count) + (count == 1 ? " value" : " values");
}

// Column headings that only number the variables: "1 2 3 …", perhaps after a corner label.
bool isNumberingHeader(const std::vector<Cell> &cells, bool decimalComma)
{
    std::size_t first = 0;
    if (!cells.empty() && valueOfCell(cells[0].text, decimalComma).kind == CellKind::Text)
        first = 1;
    if (!cells.empty() && cells[0].text.empty())
        first = 1;
    if (cells.size() < first + 2)
        return false;
    for (std::size_t i = first; i < cells.size(); ++i) {
        const std::string &text = cells[i].text;
        if (text.empty() || !std::all_of(text.begin(), text.end(), isDigit) ||
            text != std::to_string(i - first + 1))
            return false;
    }
    return true;
}

class MatrixParser
{
public:
    MatrixParser(std::vector<std::pair<int, std::string>> lines) : lines_(std::move(lines)) {}

    CorrelationMatrix parse()
    {
        if (lines_.empty())
            throw MatrixTextError("The text holds no matrix.");
        separator_ = separatorOf(lines_);
        decimalComma_ = separator_ != Separator::Comma;
        for (const auto &[number, line] : lines_)
            rows_.push_back({number, split(line)});
        findNames();
        placeCells();
        return fill();
    }

private:
    std::vector<Cell> split(const std::string &line) const
    {
        switch (separator_) {
        case Separator::Tab:
            return splitAt(line, '\t');
        case Separator::Semicolon:
            return splitAt(line, ';');
        case Separator::Comma:
            return splitAt(line, ',');
        case Separator::Spaces:
            break;
        }
        return splitAtSpaces(line, decimalComma_);
    }

    CellKind kindOf(const std::string &text) const { return valueOfCell(text, decimalComma_).kind; }

    void findNames()
    {
        // Names in the first column if any row below the first begins with one.
        rowNames_ = std::any_of(rows_.begin() + 1, rows_.end(), [this](const Row &row) {
            return !row.cells.empty() && kindOf(row.cells[0].text) == CellKind::Text;
        });
        const std::vector<Cell> &first = rows_[0].cells;
        bool header = isNumberingHeader(first, decimalComma_);
        const bool numbersOnly = header;
        if (rowNames_ && (first.empty() || first[0].text.empty()))
            header = true;
        for (std::size_t i = rowNames_ ? 1 : 0; i < first.size(); ++i)
            header = header || kindOf(first[i].text) == CellKind::Text;
        if (!header && !rowNames_)
            throw MatrixTextError(
                "The matrix has no variable names: give them in the first row or column.");

        firstDataRow_ = header ? 1 : 0;
        const std::size_t count = rows_.size() - firstDataRow_;
        if (count > kMaxMatrixVariables)
            throw MatrixTextError(rowAt(rows_[firstDataRow_ + kMaxMatrixVariables].line) +
                                      ": the matrix has more than " +
                                      std::to_string(kMaxMatrixVariables) + " variables.",
                                  rows_[firstDataRow_ + kMaxMatrixVariables].line);
        if (count < kMinMatrixVariables)
            throw MatrixTextError("The matrix has " + std::to_string(count) +
                                  (count == 1 ? " variable" : " variables") +
                                  "; it needs at least " + std::to_string(kMinMatrixVariables) +
                                  ".");
        size_ = count;

        std::vector<std::pair<std::string, int>> nameCells; // name, and its row or column
        if (rowNames_) {
            for (std::size_t i = firstDataRow_; i < rows_.size(); ++i) {
                Row &row = rows_[i];
                if (row.cells.empty() || row.cells[0].text.empty())
                    refuseCell(row.line, 1, "the name is empty.");
                names_.push_back(row.cells[0].text);
                row.cells.erase(row.cells.begin());
                nameCells.emplace_back(names_.back(), row.line);
            }
        } else {
            std::vector<Cell> headings = first;
            if (headings.size() == size_ + 1 && !numbersOnly && headings[0].text.empty())
                headings.erase(headings.begin());
            if (numbersOnly && headings.size() == size_ + 1)
                headings.erase(headings.begin());
            if (headings.size() != size_)
                throw MatrixTextError(
                    rowAt(rows_[0].line) + " holds " + std::to_string(headings.size()) +
                        " names for a matrix of " + std::to_string(size_) + " rows.",
                    rows_[0].line);
            for (const Cell &cell : headings) {
                if (cell.text.empty())
                    refuseCell(rows_[0].line, cell.column, "the name is empty.");
                names_.push_back(cell.text);
                nameCells.emplace_back(cell.text, cell.column);
            }
        }
        for (std::size_t i = 0; i < nameCells.size(); ++i) {
            for (std::size_t j = 0; j < i; ++j) {
                if (nameCells[i].first != nameCells[j].first)
                    continue;
                if (rowNames_)
                    refuseCell(nameCells[i].second, 1,
                               "the name " + quoted(nameCells[i].first) +
                                   " is also the name in row " +
                                   std::to_string(nameCells[j].second) + ".");
                refuseCell(rows_[0].line, nameCells[i].second,
                           "the name " + quoted(nameCells[i].first) +
                               " is also the name in column " +
                               std::to_string(nameCells[j].second) + ".");
            }
        }
    }

    const Row &dataRow(std::size_t i) const { return rows_[firstDataRow_ + i]; }

    // Where a row's cells would go on past its last one, for a message on a short row.
    int columnAfter(const Row &row) const
    {
        return static_cast<int>(row.cells.size()) + (rowNames_ ? 2 : 1);
    }

    [[noreturn]] void refuseRowLength(std::size_t i, std::size_t needed) const
    {
        const Row &row = dataRow(i);
        const std::size_t held = row.cells.size();
        if (held > needed)
            refuseCell(row.line, row.cells[needed].column,
                       "the row holds " + valuesText(held) + " where the matrix needs " +
                           std::to_string(needed) + ".");
        refuseCell(row.line, columnAfter(row),
                   "the row ends after " + valuesText(held) + " where the matrix needs " +
                       std::to_string(needed) + ".");
    }

    void placeCells()
    {
        grid_.assign(size_ * size_, nullptr);
        if (separator_ == Separator::Spaces)
            placeByCount();
        else
            placeByPosition();
    }

    // Separated cells keep their places: a triangle's missing half is left empty.
    void placeByPosition()
    {
        bool below = false, above = false;
        for (std::size_t i = 0; i < size_; ++i) {
            const Row &row = dataRow(i);
            if (row.cells.size() > size_)
                refuseRowLength(i, size_);
            for (std::size_t j = 0; j < row.cells.size(); ++j) {
                if (row.cells[j].text.empty())
                    continue;
                grid_[i * size_ + j] = &row.cells[j];
                below = below || j < i;
                above = above || j > i;
            }
        }
        if (!below && !above)
            throw MatrixTextError("The matrix holds no correlations off its diagonal.");
        form_ = !above ? MatrixForm::LowerTriangle
                       : (!below ? MatrixForm::UpperTriangle : MatrixForm::Full);
        for (std::size_t i = 0; i < size_; ++i) {
            for (std::size_t j = 0; j < size_; ++j) {
                if (i == j || !required(i, j) || grid_[i * size_ + j])
                    continue;
                const Row &row = dataRow(i);
                if (j >= row.cells.size())
                    refuseRowLength(i, form_ == MatrixForm::LowerTriangle ? i : size_);
                refuseCell(row.line, row.cells[j].column,
                           "the cell is empty where a correlation belongs.");
            }
        }
    }

    // Cells separated by spaces have no empty places: the number of cells in each row tells the
    // form, the diagonal is in every row or in none, and an upper triangle stands at the right.
    void placeByCount()
    {
        struct Shape {
            MatrixForm form;
            bool diagonal;
        };
        const Shape shapes[] = {{MatrixForm::Full, true},
                                {MatrixForm::LowerTriangle, true},
                                {MatrixForm::LowerTriangle, false},
                                {MatrixForm::UpperTriangle, true},
                                {MatrixForm::UpperTriangle, false}};
        const auto needed = [this](const Shape &shape, std::size_t i) -> std::size_t {
            const std::size_t diagonal = shape.diagonal ? 1 : 0;
            switch (shape.form) {
            case MatrixForm::Full:
                break;
            case MatrixForm::LowerTriangle:
                return i + diagonal;
            case MatrixForm::UpperTriangle:
                return size_ - i - 1 + diagonal;
            }
            return size_;
        };
        // The shape that holds for the most rows from the top; the first row it misses is refused.
        std::size_t bestReach = 0;
        const Shape *best = &shapes[0];
        for (const Shape &shape : shapes) {
            std::size_t reach = 0;
            while (reach < size_ && dataRow(reach).cells.size() == needed(shape, reach))
                ++reach;
            if (reach > bestReach) {
                bestReach = reach;
                best = &shape;
            }
        }
        if (bestReach < size_)
            refuseRowLength(bestReach, needed(*best, bestReach));
        form_ = best->form;
        for (std::size_t i = 0; i < size_; ++i) {
            const Row &row = dataRow(i);
            const std::size_t offset =
                form_ == MatrixForm::UpperTriangle ? size_ - row.cells.size() : 0;
            for (std::size_t t = 0; t < row.cells.size(); ++t)
                grid_[i * size_ + offset + t] = &row.cells[t];
        }
    }

    bool required(std::size_t i, std::size_t j) const
    {
        switch (form_) {
        case MatrixForm::Full:
            return true;
        case MatrixForm::LowerTriangle:
            return j < i;
        case MatrixForm::UpperTriangle:
            return j > i;
        }
        return false;
    }

    CorrelationMatrix fill() const
    {
        CorrelationMatrix matrix;
        matrix.names = names_;
        matrix.form = form_;
        matrix.values.assign(size_ * size_, 0.0);
        for (std::size_t i = 0; i < size_; ++i) {
            const int line = dataRow(i).line;
            for (std::size_t j = 0; j < size_; ++j) {
                const Cell *cell = grid_[i * size_ + j];
                if (i == j) {
                    matrix.values[i * size_ + j] = 1.0;
                    if (cell)
                        checkDiagonal(line, *cell);
                    continue;
                }
                if (!required(i, j))
                    continue;
                const double r = correlationOf(line, *cell);
                if (form_ == MatrixForm::Full && j < i) {
                    const Cell &mirror = *grid_[j * size_ + i];
                    const double other = matrix.values[j * size_ + i];
                    if (std::fabs(r - other) > kHalvesTolerance)
                        throw MatrixTextError(
                            cellAt(line, cell->column) + " (" + cell->text + ") and " + "row " +
                                std::to_string(dataRow(j).line) + ", column " +
                                std::to_string(mirror.column) + " (" + mirror.text +
                                ") differ by more than .001: the two halves of the matrix " +
                                "do not agree.",
                            line, cell->column);
                    const double mean = (r + other) / 2;
                    matrix.values[i * size_ + j] = mean;
                    matrix.values[j * size_ + i] = mean;
                    continue;
                }
                matrix.values[i * size_ + j] = r;
                matrix.values[j * size_ + i] = r;
            }
        }
        return matrix;
    }

    void checkDiagonal(int line, const Cell &cell) const
    {
        const CellValue value = valueOfCell(cell.text, decimalComma_);
        if (value.kind == CellKind::Text)
            refuseCell(line, cell.column, quoted(cell.text) + " is not a number.");
        if (value.kind == CellKind::Number && value.value != 1.0)
            refuseCell(line, cell.column,
                       "the diagonal holds " + cell.text + " where it must hold 1.");
    }

    double correlationOf(int line, const Cell &cell) const
    {
        const CellValue value = valueOfCell(cell.text, decimalComma_);
        if (value.kind != CellKind::Number)
            refuseCell(line, cell.column, quoted(cell.text) + " is not a number.");
        if (!(std::fabs(value.value) <= 1.0))
            refuseCell(line, cell.column,
                       cell.text + " is not a correlation: it lies outside -1 to 1.");
        return value.value;
    }

    std::vector<std::pair<int, std::string>> lines_;
    Separator separator_ = Separator::Spaces;
    bool decimalComma_ = true;
    std::vector<Row> rows_;
    bool rowNames_ = false;
    std::size_t firstDataRow_ = 0;
    std::size_t size_ = 0;
    std::vector<std::string> names_;
    std::vector<const Cell *> grid_;
    MatrixForm form_ = MatrixForm::Full;
};

} // namespace

CorrelationMatrix readCorrelationMatrix(ByteSource &source)
{
    LineReader reader(source);
    std::vector<std::pair<int, std::string>> lines;
    int number = 0;
    // A header and the most rows there may be; one more line is enough to refuse.
    const std::size_t mostLines = kMaxMatrixVariables + 2;
    while (lines.size() < mostLines && !reader.atEnd()) {
        std::string line = reader.nextLine();
        ++number;
        if (!trim(line).empty())
            lines.emplace_back(number, std::move(line));
    }
    return MatrixParser(std::move(lines)).parse();
}

CorrelationMatrix readCorrelationMatrix(std::string_view text)
{
    TextByteSource source(text);
    return readCorrelationMatrix(source);
}

} // namespace varimond
