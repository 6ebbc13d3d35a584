// What varimond-cli is asked to do, read from its arguments with CLI11.
#include "cli/command_line.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <exception>
#include <optional>

namespace varimond::cli
{

namespace
{

// Options are taken once; a second occurrence is reported rather than silently winning.
struct Counted {
    CLI::Option *option;
    const char *longName;
};

std::string inQuotes(const std::string &text)
{
    return "'" + text + "'";
}

// CLI11 says "--predictors: 1 required TEXT missing"; the option's name is before the colon.
std::string missingValueError(const CLI::ArgumentMismatch &error)
{
    const std::string what = error.what();
    const std::size_t colon = what.find(':');
    if (colon == std::string::npos || what.rfind("-", 0) != 0)
        return what;
    return "option " + inQuotes(what.substr(0, colon)) + " requires a value";
}

std::optional<OutputFormat> formatNamed(const std::string &name)
{
    if (name == "report")
        return OutputFormat::Report;
    if (name == "csv")
        return OutputFormat::Csv;
    if (name == "tsv")
        return OutputFormat::Tsv;
    if (name == "json")
        return OutputFormat::Json;
    return std::nullopt;
}

CommandLine usageError(std::string error)
{
    CommandLine result;
    result.action = CommandLine::Action::UsageError;
    result.error = std::move(error);
    return result;
}

CommandLine parse(const std::vector<std::string> &arguments)
{
    CommandLine result;
    RunOptions &options = result.options;
    bool help = false;
    bool version = false;
    std::string format = "report";

    CLI::App app;
    app.set_help_flag();
    app.allow_windows_style_options(false);
    // Unknown options and extra operands are told apart and named below.
    app.allow_extras();
    const auto policy = CLI::MultiOptionPolicy::TakeLast;
    const std::vector<Counted> counted = {
        {app.add_option("-p,--predictors", options.predictors)->multi_option_policy(policy),
         "--predictors"},
        {app.add_option("-r,--r-square", options.rSquare)->multi_option_policy(policy),
         "--r-square"},
        {app.add_option("--format", format)->multi_option_policy(policy), "--format"},
        {app.add_flag("--strict", options.strict)->multi_option_policy(policy), "--strict"},
        {app.add_flag("-h,--help", help)->multi_option_policy(policy), "--help"},
        {app.add_flag("--version", version)->multi_option_policy(policy), "--version"},
    };
    CLI::Option *file = app.add_option("file", options.file);

    // CLI11 takes the arguments last first.
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::ArgumentMismatch &error) {
        return usageError(missingValueError(error));
    } catch (const CLI::ParseError &error) {
        return usageError(error.what());
    }

    for (const Counted &option : counted) {
        if (option.option->count() > 1)
            return usageError("option " + inQuotes(option.longName) + " given more than once");
    }
    // CLI11 leaves "--" among the extras; what follows it is an operand whatever it looks like.
    std::vector<std::string> extras;
    bool operandsOnly = false;
    for (const std::string &extra : app.remaining()) {
        if (extra == "--" && !operandsOnly) {
            operandsOnly = true;
            continue;
        }
        if (!operandsOnly && extra.size() > 1 && extra.front() == '-')
            return usageError("unrecognized option " + inQuotes(extra));
        extras.push_back(extra);
    }
    if (help) {
        result.action = CommandLine::Action::Help;
        return result;
    }
    if (version) {
        result.action = CommandLine::Action::Version;
        return result;
    }
    if (!extras.empty())
        return usageError("extra operand " + inQuotes(extras.front()));
    const std::optional<OutputFormat> chosenFormat = formatNamed(format);
    if (!chosenFormat)
        return usageError("invalid format " + inQuotes(format) + " (report, csv, tsv or json)");
    options.format = *chosenFormat;
    if (counted[0].option->count() == 0)
        return usageError("missing option '--predictors'");
    if (counted[1].option->count() == 0)
        return usageError("missing option '--r-square'");
    if (file->count() == 0)
        return usageError("missing data file operand");
    result.action = CommandLine::Action::Run;
    return result;
}

} // namespace

CommandLine parseCommandLine(const std::vector<std::string> &arguments)
{
    try {
        return parse(arguments);
    } catch (const std::exception &error) {
        return usageError(error.what());
    }
}

std::string helpText()
{
    return std::string("Usage: ") + kProgramName +
           " [OPTION]... --predictors=P --r-square=R2 FILE\n"
           "Share a regression model's R-square among its predictors with Pratt's measure,\n"
           "and write the report that the Varimond window shows.\n"
           "\n"
           "FILE holds one line per predictor: its name, beta and r, separated by tabs; only\n"
           "its first P lines are read. With FILE -, read standard input.\n"
           "\n"
           "  -p, --predictors=P   the number of predictor variables, 2 to 99\n"
           "  -r, --r-square=R2    the model's R-square, .01 to .99\n"
           "      --format=FORMAT  what to write: report (the default), or the analysis's\n"
           "                         table as csv (RFC 4180, as the analysis window saves\n"
           "                         it), tsv (as it copies it) or json (every value at\n"
           "                         full precision, the sums, the check of the R-square\n"
           "                         and the notes)\n"
           "      --strict         exit with status 3 when the R-square does not agree with\n"
           "                         the betas and correlations, or a value is out of\n"
           "                         bounds (the output is written all the same)\n"
           "  -h, --help           display this help and exit\n"
           "      --version        output version information and exit\n"
           "\n"
           "The report's lines end in CR LF. Its date and time are the local time in the\n"
           "locale's short forms (in the C locale, 2021-03-14 and 09:05:00). When\n"
           "SOURCE_DATE_EPOCH is set, they are that time in UTC, in the same forms as in the\n"
           "C locale, so a script can reproduce its output exactly. Numbers always use \".\"\n"
           "as the decimal point.\n"
           "\n"
           "Messages go to standard error, in the words of the Varimond window. A beta or r\n"
           "out of bounds (-0.999 to 0.999 is allowed) is reported there, and the report is\n"
           "still written, marked invalid; so is an R-square that does not agree with the\n"
           "betas and correlations, after the report.\n"
           "\n"
           "Exit status:\n"
           "  0  the report was written\n"
           "  1  the parameters or the file were refused, or the output could not be written\n"
           "  2  the command line was wrong\n"
           "  3  with --strict: the R-square or the data were flagged\n"
           "\n"
           "Examples:\n"
           "  varimond-cli --predictors 4 --r-square .35 example.txt\n"
           "\n"
           "  tr ',' '\\t' < example.csv | varimond-cli -p 4 -r .35 -\n"
           "\n"
           "  for f in data/*.txt; do varimond-cli -p 4 -r .35 \"$f\" > \"${f%.txt}.out\"; done\n";
}

std::string versionText()
{
    return std::string(kProgramName) + " (Varimond) " + VARIMOND_VERSION +
           "\n"
           "Copyright (C) 2026 The Varimond developers\n"
           "License MIT: the MIT License <https://opensource.org/licenses/MIT>.\n"
           "This is free software: you are free to change and redistribute it.\n"
           "There is NO WARRANTY, to the extent permitted by law.\n";
}

std::string usageErrorText(const std::string &error)
{
    return std::string(kProgramName) + ": " + error + "\nTry '" + kProgramName +
           " --help' for more information.\n";
}

} // namespace varimond::cli
