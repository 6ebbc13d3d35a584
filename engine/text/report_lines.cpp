// The lines of a fixed-layout report.
#include "engine/text/report_lines.h"

#include "engine/text/maker_notice.h"

namespace varimond
{

void appendReportLine(std::string &report, std::string_view line)
{
    report += line;
    report += kReportLineEnd;
}

void appendClosingBlock(std::string &report)
{
    appendReportLine(report, "");
    appendReportLine(report, std::string("  ") + kMakerNotice);
    appendReportLine(report, "");
    appendReportLine(report, "");
}

} // namespace varimond
