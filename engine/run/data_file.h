// The predictor data file: p lines of name, beta and r, and the bounds check of beta and r.
#pragma once

#include "engine/analysis/predictor_table.h"
#include "engine/run/run_services.h"

#include <optional>
#include <string>

namespace varimond
{

inline constexpr char kFieldDelimiter = '\t';
inline constexpr std::size_t kNameLength = 8;
inline constexpr double kValueBound = 0.999;

// Reads exactly p lines (the empty line past the end of the file) into p rows, names cut to
// kNameLength characters, controls and direction controls in them shown as U+FFFD. Passes on
// DataFileError and NotTextFileError.
PredictorTable readPredictorTable(ByteSource &source, int p);

struct OutOfBounds {
    std::string value;   // the text as read
    std::string message; // "Out of bounds value of 1.2 for beta in predictor Vocabula"
};

// The first beta or r outside -0.999 to 0.999, rows in order and beta before r; nothing when
// all pass. Later values are not tested.
std::optional<OutOfBounds> firstOutOfBounds(const PredictorTable &table);

} // namespace varimond
