// The predictor data file: p lines of name, beta and r, and the bounds check of beta and r.
#include "engine/run/data_file.h"

#include "engine/text/display_text.h"
#include "engine/text/line_reader.h"
#include "engine/text/number_text.h"
#include "engine/text/text_fields.h"

namespace varimond
{

namespace
{

bool outOfBounds(const std::string &text)
{
    const double value = numberFromText(text);
    return value < -kValueBound || value > kValueBound;
}

OutOfBounds describe(const std::string &value, const char *which, const std::string &name)
{
    return {value, "Out of bounds value of " + value + " for " + which + " in predictor " + name};
}

} // namespace

PredictorTable readPredictorTable(ByteSource &source, int p)
{
    PredictorTable table(p > 0 ? static_cast<std::size_t>(p) : 0);
    LineReader reader(source);
    for (PredictorRow &row : table) {
        row.inFile = !reader.atEnd();
        const std::string line = reader.nextLine();
        // Cut first: a replaced character still counts as one of the 8.
        row.name = displayText(leftChars(fieldOf(line, kFieldDelimiter, 1), kNameLength));
        row.beta = fieldOf(line, kFieldDelimiter, 2);
        row.r = fieldOf(line, kFieldDelimiter, 3);
    }
    return table;
}

std::optional<OutOfBounds> firstOutOfBounds(const PredictorTable &table)
{
    for (const PredictorRow &row : table) {
        if (outOfBounds(row.beta))
            return describe(row.beta, "beta", row.name);
        if (outOfBounds(row.r))
            return describe(row.r, "r", row.name);
    }
    return std::nullopt;
}

} // namespace varimond
