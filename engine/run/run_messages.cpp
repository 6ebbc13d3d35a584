// The messages a Load Data run shows about a file it cannot use.
#include "engine/run/run_messages.h"

#include "engine/text/number_text.h"

namespace varimond
{

namespace
{

constexpr char kFileMessageStart[] = "The file \"";
constexpr char kUnreadableMiddle[] = "\" could not be read: ";
constexpr char kNotTextMiddle[] = "\" is not a text file: ";
constexpr char kNotRegularEnd[] = "\" is not a regular file.";

// Reasons from the system sometimes end in a full stop already; the message adds its own.
std::string sentenceEnd(const std::string &reason)
{
    if (reason.empty())
        return "unknown error.";
    return reason.back() == '.' ? reason : reason + '.';
}

} // namespace

std::string fileUnreadableMessage(const std::string &fileName, const std::string &reason)
{
    return kFileMessageStart + fileName + kUnreadableMiddle + sentenceEnd(reason);
}

std::string fileNotTextMessage(const std::string &fileName, const std::string &reason)
{
    return kFileMessageStart + fileName + kNotTextMiddle + sentenceEnd(reason);
}

std::string rSquareDisagreesMessage(const std::string &fileName, const RunAnalysis &analysis)
{
    const ConsistencyCheck &check = analysis.consistency;
    return "The R-square typed for the file \"" + fileName + "\", " + analysis.rSquareText +
           ", does not agree with its betas and correlations: their products beta x r add up to " +
           formatDecimals(check.sumOfProducts, 4) + ", which differs from " + analysis.rSquareText +
           " by more than rounding of the values can explain (" +
           formatDecimals(check.tolerance, 4) + "), and the Pratt values add up to " +
           formatDecimals(analysis.sumOfShares, 3) +
           " instead of 1. Please check the R-square and the values in the file.";
}

std::string fileNotRegularMessage(const std::string &fileName)
{
    return kFileMessageStart + fileName + kNotRegularEnd;
}

} // namespace varimond
