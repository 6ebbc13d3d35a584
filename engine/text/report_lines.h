// The lines of a fixed-layout report, shared by the run's report and the matrix's: the line end,
// the closing block, and the date and time that head a report.
#pragma once

#include <string>
#include <string_view>

namespace varimond
{

inline constexpr char kReportLineEnd[] = "\r\n";

struct DateTimeText {
    std::string shortDate;
    std::string shortTime;
};

// One line of a report, ended by kReportLineEnd.
void appendReportLine(std::string &report, std::string_view line);

// The block that closes every report: an empty line, the maker's notice, two empty lines.
void appendClosingBlock(std::string &report);

} // namespace varimond
