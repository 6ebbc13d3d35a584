// Number and text conversions on std::from_chars and std::to_chars, which ignore the locale.
#include "engine/text/number_text.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace varimond
{

namespace
{

bool onlyBlanks(std::string_view text)
{
    for (char c : text) {
        if (c != ' ' && c != '\t')
            return false;
    }
    return true;
}

// from_chars leaves the value alone when it is out of range; the decimal order of magnitude,
// read from the text itself, says whether the number overflowed or underflowed.
bool overflows(std::string_view number)
{
    std::size_t i = 0;
    long significantIntDigits = 0;
    long leadingFractionZeros = 0;
    bool seenNonZero = false;
    for (; i < number.size() && isDigit(number[i]); ++i) {
        if (number[i] != '0')
            seenNonZero = true;
        if (seenNonZero)
            ++significantIntDigits;
    }
    if (i < number.size() && number[i] == '.') {
        for (++i; i < number.size() && isDigit(number[i]); ++i) {
            if (!seenNonZero && number[i] == '0')
                ++leadingFractionZeros;
            else
                seenNonZero = true;
        }
    }
    long exponent = 0;
    if (i < number.size() && (number[i] == 'e' || number[i] == 'E')) {
        ++i;
        bool negative = false;
        if (i < number.size() && (number[i] == '+' || number[i] == '-'))
            negative = number[i++] == '-';
        for (; i < number.size() && isDigit(number[i]); ++i) {
            if (exponent < 1000000)
                exponent = exponent * 10 + (number[i] - '0');
        }
        if (negative)
            exponent = -exponent;
    }
    const long order = significantIntDigits > 0 ? significantIntDigits + exponent
                                                : exponent - leadingFractionZeros;
    return order > 0;
}

// Whether a magnitude lies exactly halfway between two neighbours of the given number of
// decimals. A double m × 2^e (m odd, e < 0) has exactly -e decimals, the last of them a 5, so
// it is such a tie exactly when it has decimals + 1 of them: magnitude × 2^(decimals + 1) is odd.
bool exactTie(double magnitude, int decimals)
{
    return std::fmod(std::ldexp(magnitude, decimals + 1), 2.0) == 1.0;
}

std::string fixedNoLeadingZero(double value, int decimals, bool alwaysSigned)
{
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value > 0 ? (alwaysSigned ? "+inf" : "inf") : "-inf";

    // to_chars breaks exact ties to even; a reader rounding by hand goes away from zero, which
    // the next double up gives, as no other rounding boundary lies between the two.
    double magnitude = std::fabs(value);
    if (exactTie(magnitude, decimals))
        magnitude = std::nextafter(magnitude, std::numeric_limits<double>::infinity());

    // A sign, then at most 309 integer digits of a double, the point and the decimals.
    char buffer[420];
    char *const digits = buffer + 1;
    const auto result = std::to_chars(digits, buffer + sizeof buffer, magnitude,
                                      std::chars_format::fixed, decimals);
    const std::string_view shown(digits, static_cast<std::size_t>(result.ptr - digits));
    char *first = digits;
    if (shown.size() > 1 && shown[0] == '0' && shown[1] == '.')
        ++first; // no digit before the point below 1
    // Compare the rounded text, not the value: -0.0004 shows as zero, and zero has no minus.
    const bool zero = shown.find_first_not_of("0.") == std::string_view::npos;
    if (value < 0 && !zero)
        *--first = '-';
    else if (alwaysSigned)
        *--first = '+';
    return std::string(first, result.ptr);
}

std::string thousandths(double value, bool alwaysSigned)
{
    return fixedNoLeadingZero(value, 3, alwaysSigned);
}

// nan, inf and -inf as words; any other value as to_chars writes it, in the format given or
// else the shortest that reads back the same. Fixed notation takes up to 327 characters.
template <typename... Format> std::string charsOf(double value, Format... format)
{
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value > 0 ? "inf" : "-inf";
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format...);
    return std::string(buffer, result.ptr);
}

} // namespace

double numberFromText(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    const std::string_view number = text.substr(i);
    // Only digits start a number here: from_chars would also take "inf" and "nan".
    const bool startsNumber =
        !number.empty() &&
        (isDigit(number[0]) || (number[0] == '.' && number.size() > 1 && isDigit(number[1])));
    if (!startsNumber)
        return 0.0;

    double value = 0.0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value,
                                        std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range)
        value = overflows(number) ? std::numeric_limits<double>::infinity() : 0.0;
    else if (result.ec != std::errc())
        value = 0.0;
    return negative ? -value : value;
}

std::string formatSignedThousandths(double value)
{
    return thousandths(value, true);
}

std::string formatThousandths(double value)
{
    return thousandths(value, false);
}

std::string formatPlain(double value)
{
    return charsOf(value, std::chars_format::fixed);
}

std::string formatDecimals(double value, int decimals)
{
    return fixedNoLeadingZero(value, decimals < 0 ? 0 : (decimals > 100 ? 100 : decimals), false);
}

std::string formatSignedThousandthsKeepingSign(double value)
{
    std::string text = formatSignedThousandths(value);
    if (value < 0 && !text.empty() && text[0] == '+')
        text[0] = '-';
    return text;
}

std::string formatDecimalsKeepingSign(double value, int decimals)
{
    const std::string text = formatDecimals(value, decimals);
    return value < 0 && !text.empty() && text[0] != '-' ? "-" + text : text;
}

std::string formatDecimalsUp(double value, int decimals)
{
    const int places = decimals < 0 ? 0 : (decimals > 100 ? 100 : decimals);
    const std::string nearest = formatDecimals(value, places);
    if (!std::isfinite(value))
        return nearest;
    // Read back below the value: the next decimal up, which the unit added to the read-back
    // value rounds to, its error far below half a unit.
    const double shown = numberFromText(nearest);
    // A value equal to the decimal in exact arithmetic may exceed it by rounding noise alone, as
    // .005 × .5 does; within 1e-12 of it, the tie tolerance of the analysis, it is the decimal.
    if (!(shown < value) || value - shown <= 1e-12 * std::fabs(value))
        return nearest;
    return formatDecimals(shown + std::pow(10.0, -places), places);
}

std::string formatShortest(double value)
{
    return charsOf(value);
}

std::string formatPercentTenths(double share)
{
    return formatPlain(std::round(share * 1000) / 10) + "%";
}

std::string formatPercentOneDecimal(double share)
{
    std::string text = formatDecimals(share * 100, 1);
    // formatDecimals leaves out the zero before the point; a percent keeps it.
    const std::size_t point = text.find('.');
    if (point == 0 || (point == 1 && text[0] == '-'))
        text.insert(point, "0");
    return text + "%";
}

std::string formatCount(long long count)
{
    // Through unsigned, so that the most negative count has a magnitude too.
    const unsigned long long magnitude = count < 0 ? 0ULL - static_cast<unsigned long long>(count)
                                                   : static_cast<unsigned long long>(count);
    std::string digits = std::to_string(magnitude);
    for (int i = int(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(std::size_t(i), ",");
    return count < 0 ? "-" + digits : digits;
}

NumberSpan leadingNumberSpan(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    const std::size_t begin = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    // The same pattern that from_chars takes in numberFromText: digits, an optional point with
    // digits, and an exponent only when digits follow its letter and sign.
    const std::size_t digitsStart = i;
    while (i < text.size() && isDigit(text[i]))
        ++i;
    const bool intDigits = i > digitsStart;
    if (i < text.size() && text[i] == '.' &&
        (intDigits || (i + 1 < text.size() && isDigit(text[i + 1])))) {
        ++i;
        while (i < text.size() && isDigit(text[i]))
            ++i;
    } else if (!intDigits) {
        return {begin, begin};
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            ++j;
        if (j < text.size() && isDigit(text[j])) {
            while (j < text.size() && isDigit(text[j]))
                ++j;
            i = j;
        }
    }
    return {begin, i};
}

bool isWholeNumber(std::string_view text)
{
    const NumberSpan span = leadingNumberSpan(text);
    return span.begin != span.end && onlyBlanks(text.substr(0, span.begin)) &&
           onlyBlanks(text.substr(span.end));
}

} // namespace varimond
