// The worked example: its data file and the report a run over it appends, worked out by hand.
#pragma once

#include "engine/maker_notice.h"

#include <string>
#include <vector>

namespace varimond::testing
{

// The four lines of the worked example: name, beta and r, one tab between fields.
inline const std::string kExampleFile =
    "X1\t.18\t.25\r\nX2\t.22\t.22\r\nX3\t.14\t.18\r\nX4\t.48\t.47\r\n";

// The report for 4 predictors, R-square .35 and the file example.txt, dated by the fakes' clock
// (3/14/2021, 9:05 AM): every line ended by lineEnd, the two empty closing lines included.
inline std::string workedExampleReport(const std::string &lineEnd = "\r\n")
{
    // The lines as worked out by hand, with · for each blank.
    const std::vector<std::string> lines = {
        "Date:·3/14/2021··9:05·AM",
        "File:·example.txt",
        "",
        "========================================",
        "Model················beta···············r···················Pratt···············",
        "========================================",
        "X1···················+.180···········+.250············+.129···············",
        "X2···················+.220···········+.220············+.138···············",
        "X3···················+.140···········+.180············+.072···············",
        "X4···················+.480···········+.470············+.645···············",
        "========================================",
        "·R-sq·=·0.35··········Average·importance·=·.250",
        "",
        "··NOTICE",
        "",
        "",
    };
    const std::string dot = "·";
    std::string report;
    for (std::string line : lines) {
        for (std::size_t at; (at = line.find(dot)) != std::string::npos;)
            line.replace(at, dot.size(), " ");
        if (const std::size_t at = line.find("NOTICE"); at != std::string::npos)
            line.replace(at, 6, kMakerNotice);
        report += line + lineEnd;
    }
    return report;
}

} // namespace varimond::testing
