// The run's table of predictors: texts as read, numbers taken from them where used.
#pragma once

#include <string>
#include <vector>

namespace varimond
{

struct PredictorRow {
    std::string name;   // cut to 8 characters
    std::string beta;   // as read
    std::string r;      // as read
    bool inFile = true; // false for a line past the end of a short file
};

using PredictorTable = std::vector<PredictorRow>;

} // namespace varimond
