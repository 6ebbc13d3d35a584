// The messages a Load Data run shows about a file it cannot use.
#include "engine/run_messages.h"

namespace varimond
{

namespace
{

constexpr char kFileMessageStart[] = "The file \"";
constexpr char kUnreadableMiddle[] = "\" could not be read: ";
constexpr char kNotTextMiddle[] = "\" is not a text file: ";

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

} // namespace varimond
