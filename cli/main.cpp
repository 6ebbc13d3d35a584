// varimond-cli's entry: the arguments and SOURCE_DATE_EPOCH as UTF-8, from wmain on Windows so
// that every file name arrives whole.
#include "cli/cli_run.h"
#include "cli/report_clock.h"
#include "cli/standard_streams.h"

#include <cstdlib>

#ifdef _WIN32
#include "cli/windows_text.h"

int wmain(int argc, wchar_t *argv[])
{
    varimond::cli::prepareStandardStreams();
    std::vector<std::string> arguments;
    // Starts at 1 because parseCommandLine expects the arguments without the program name.
    for (int i = 1; i < argc; ++i)
        arguments.push_back(varimond::cli::utf8FromWide(argv[i]));
    std::optional<std::string> sourceDateEpoch;
    // An unset variable gives null and leaves the optional empty, which keeps it apart from one
    // set to an empty text.
    if (const wchar_t *value = _wgetenv(L"SOURCE_DATE_EPOCH"))
        sourceDateEpoch = varimond::cli::utf8FromWide(value);
    return varimond::cli::runCommandLine(arguments, sourceDateEpoch);
}
#else
int main(int argc, char *argv[])
{
    varimond::cli::prepareStandardStreams();
    // With argc 0 there is no program name to skip; starting at argv + 1 would then put the
    // range's start past its end.
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    std::optional<std::string> sourceDateEpoch;
    if (const char *value = std::getenv(varimond::cli::kSourceDateEpoch))
        sourceDateEpoch = value;
    return varimond::cli::runCommandLine(arguments, sourceDateEpoch);
}
#endif
