// varimond-cli from its arguments to its exit status: the control window's run over the
// command line, standard output and standard error.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace varimond::cli
{

// arguments: those after the program name, UTF-8. sourceDateEpoch: the variable's value, if set.
// Writes the report to standard output and messages to standard error; returns the exit status.
int runCommandLine(const std::vector<std::string> &arguments,
                   const std::optional<std::string> &sourceDateEpoch);

// The name the report and the messages give the file: without its folder, "(standard input)"
// for "-", bytes that are not UTF-8 read as Windows-1252, a line break shown as \n or \r.
std::string displayName(const std::string &path);

} // namespace varimond::cli
