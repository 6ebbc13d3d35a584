// A journal's numbers on the engine's own fixed-point conversion.
#include "engine/document/apa_number.h"

#include "engine/text/number_text.h"

#include <cmath>

namespace varimond
{

namespace
{

constexpr char kMinus[] = "\xE2\x88\x92";    // U+2212
constexpr char kNoBreakSpace[] = "\xC2\xA0"; // U+00A0

} // namespace

std::string apaNumber(double value, int decimals, LeadingZero zero)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value < 0 ? std::string(kMinus) + "\xE2\x88\x9E" : "\xE2\x88\x9E";
    // formatDecimals drops the leading zero and keeps "-" only for what does not round to zero.
    std::string text = formatDecimals(value, decimals);
    const bool negative = !text.empty() && text[0] == '-';
    if (negative)
        text.erase(0, 1);
    if (zero == LeadingZero::Kept && !text.empty() && text[0] == '.')
        text.insert(0, "0");
    return negative ? kMinus + text : text;
}

std::string apaNumberKeepingSign(double value, int decimals, LeadingZero zero)
{
    const std::string text = apaNumber(value, decimals, zero);
    return value < 0 && text.rfind(kMinus, 0) != 0 ? kMinus + text : text;
}

std::string apaInterval(double lower, double upper, int decimals, LeadingZero zero)
{
    return "[" + apaNumber(lower, decimals, zero) + "," + kNoBreakSpace +
           apaNumber(upper, decimals, zero) + "]";
}

} // namespace varimond
