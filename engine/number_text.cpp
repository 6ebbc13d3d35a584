// Number and text conversions on std::from_chars and std::to_chars, which ignore the locale.
#include "number_text.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace varimond {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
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

// Fixed-point text with three decimals. A double has at most 309 integer digits.
std::string fixedThousandths(double magnitude)
{
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                      std::chars_format::fixed, 3);
    std::string text(buffer, result.ptr);
    if (text.size() > 1 && text[0] == '0' && text[1] == '.')
        text.erase(0, 1);
    return text;
}

std::string thousandths(double value, bool alwaysSigned)
{
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value > 0 ? (alwaysSigned ? "+inf" : "inf") : "-inf";
    const std::string digits = fixedThousandths(std::fabs(value));
    // Compare the rounded text, not the value: -0.0004 shows as zero, and zero has no minus.
    const bool zero = digits == ".000";
    if (value < 0 && !zero)
        return "-" + digits;
    return alwaysSigned ? "+" + digits : digits;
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
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value > 0 ? "inf" : "-inf";
    char buffer[400];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return std::string(buffer, result.ptr);
}

} // namespace varimond
