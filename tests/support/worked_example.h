// The worked example: its data file, and the report a run appends, written out by hand from the
// report's layout: lines 1 to 6, one row per predictor, the closing lines.
#pragma once

#include "engine/text/maker_notice.h"

#include <cstddef>
#include <string>

namespace varimond::testing
{

// The four lines of the worked example: name, beta and r, one tab between fields.
inline const std::string kExampleFile =
    "X1\t.18\t.25\r\nX2\t.22\t.22\r\nX3\t.14\t.18\r\nX4\t.48\t.47\r\n";

// The date line's text by the fakes' clock: 3/14/2021, 9:05 AM.
inline const std::string kFakeClockDate = "3/14/2021  9:05 AM";

inline std::string blanks(std::size_t n)
{
    return std::string(n, ' ');
}

// Text with CR LF line ends given other line ends.
inline std::string withLineEnds(std::string text, const std::string &lineEnd)
{
    for (std::size_t at = 0; (at = text.find("\r\n", at)) != std::string::npos;
         at += lineEnd.size())
        text.replace(at, 2, lineEnd);
    return text;
}

// Lines 1 to 6: date, file, an empty line and the column headings between two separators.
inline std::string reportHead(const std::string &date, const std::string &file)
{
    const std::string separator(40, '=');
    return "Date: " + date + "\r\n" + "File: " + file + "\r\n\r\n" + separator + "\r\n" + "Model" +
           blanks(16) + "beta" + blanks(15) + "r" + blanks(19) + "Pratt" + blanks(15) + "\r\n" +
           separator + "\r\n";
}

// A predictor's beta, r and d, each padded to 16, 17 and 20 characters.
inline std::string reportCells(const std::string &beta, const std::string &r, const std::string &d)
{
    return beta + blanks(16 - beta.size()) + r + blanks(17 - r.size()) + d + blanks(20 - d.size());
}

// A predictor row with an ASCII name, padded to 21 characters.
inline std::string reportRow(const std::string &name, const std::string &beta, const std::string &r,
                             const std::string &d)
{
    return name + blanks(21 - name.size()) + reportCells(beta, r, d) + "\r\n";
}

// The separator, R-square and the average importance, the warning when a value was out of
// bounds, the maker's notice and the empty lines that close every report.
inline std::string reportFoot(const std::string &rSquare, const std::string &average,
                              bool invalid = false)
{
    return std::string(40, '=') + "\r\n" + " R-sq = " + rSquare +
           "          Average importance = " + average + "\r\n" +
           (invalid ? "[Out of bounds data. Results invalid.]\r\n" : "") + "\r\n" + "  " +
           kMakerNotice + "\r\n\r\n\r\n";
}

// The report for 4 predictors and R-square .35 with the date line and file name given.
inline std::string workedExampleReport(const std::string &date, const std::string &file)
{
    return reportHead(date, file) + reportRow("X1", "+.180", "+.250", "+.129") +
           reportRow("X2", "+.220", "+.220", "+.138") + reportRow("X3", "+.140", "+.180", "+.072") +
           reportRow("X4", "+.480", "+.470", "+.645") + reportFoot("0.35", ".250");
}

// The same for example.txt dated by the fakes' clock, every line ended by lineEnd.
inline std::string workedExampleReport(const std::string &lineEnd = "\r\n")
{
    return withLineEnds(workedExampleReport(kFakeClockDate, "example.txt"), lineEnd);
}

} // namespace varimond::testing
