// The messages a Load Data run shows.
#pragma once

#include "engine/analysis/run_analysis.h"

#include <string>

namespace varimond
{

inline constexpr char kEnterPredictorCountMessage[] =
    "Please enter the number of predictor variables (2-99).";
inline constexpr char kValidPredictorCountMessage[] =
    "Please enter a valid number of predictor variables (2-99).";
inline constexpr char kEnterRSquareMessage[] =
    "Please enter the R-square value of the regression model (.01-.99).";
inline constexpr char kValidRSquareMessage[] =
    "Please enter a valid R-square value for the regression model (.01-.99).";

// The reason a DataFileError gives for a folder chosen as a file, whichever program opens it.
inline constexpr char kFolderReason[] = "It is a folder, not a file";

// `The file "x.txt" could not be read: No such file or directory.`
std::string fileUnreadableMessage(const std::string &fileName, const std::string &reason);
// `The file "x.txt" is not a text file: line 3 holds a NUL character.`
std::string fileNotTextMessage(const std::string &fileName, const std::string &reason);
// `The file "x.txt" is not a regular file.`
std::string fileNotRegularMessage(const std::string &fileName);

// After the report of a run whose R-square does not agree with its betas and correlations:
// names the file, the typed R-square, S, the tolerance and the sum of d, and asks for a check.
std::string rSquareDisagreesMessage(const std::string &fileName, const RunAnalysis &analysis);

} // namespace varimond
