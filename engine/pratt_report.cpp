// Pratt's measure for every predictor and the fixed-layout report of a run.
#include "engine/pratt_report.h"

#include "engine/maker_notice.h"
#include "engine/number_text.h"
#include "engine/text_fields.h"

#include <cstddef>

namespace varimond
{

namespace
{

constexpr char kSeparatorLine[] = "========================================"; // 4 × "=========="

constexpr std::size_t kHeadWidth = 20;
constexpr std::size_t kNameWidth = 21;
constexpr std::size_t kBetaWidth = 16;
constexpr std::size_t kRWidth = 17;
constexpr std::size_t kPrattWidth = 20;

void appendLine(std::string &report, std::string_view line)
{
    report += line;
    report += kReportLineEnd;
}

} // namespace

double prattValue(double beta, double r, double rSquare)
{
    return r * beta / rSquare;
}

std::string buildReport(const ReportInput &input)
{
    std::string report;
    report.reserve(400 + input.table.size() * 100);

    appendLine(report, "Date: " + input.dateTime.shortDate + "  " + input.dateTime.shortTime);
    appendLine(report, "File: " + input.fileName);
    appendLine(report, "");
    appendLine(report, kSeparatorLine);
    for (const char *head : {"Model", " beta", "r", "Pratt"})
        appendColumn(report, head, kHeadWidth);
    report += kReportLineEnd;
    appendLine(report, kSeparatorLine);

    for (const PredictorRow &row : input.table) {
        const double beta = numberFromText(row.beta);
        const double r = numberFromText(row.r);
        const double d = prattValue(beta, r, input.rSquare);
        appendColumn(report, row.name, kNameWidth);
        appendColumn(report, formatSignedThousandths(beta), kBetaWidth);
        appendColumn(report, formatSignedThousandths(r), kRWidth);
        appendColumn(report, formatSignedThousandths(d), kPrattWidth);
        report += kReportLineEnd;
    }

    appendLine(report, kSeparatorLine);
    const double averageImportance = 1.0 / static_cast<double>(input.table.size());
    appendLine(report, " R-sq = " + formatPlain(input.rSquare) + "          Average importance = " +
                           formatThousandths(averageImportance));
    if (input.invalid)
        appendLine(report, kInvalidDataLine);
    appendLine(report, "");
    appendLine(report, std::string("  ") + kMakerNotice);
    appendLine(report, "");
    appendLine(report, "");
    return report;
}

} // namespace varimond
