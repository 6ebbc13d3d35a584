// Number and text conversions of the run: "." is the point whatever the user's locale.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace varimond
{

// An ASCII digit; std::isdigit would follow the locale and cannot take a negative char.
inline bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The leading number of a text: optional blanks, an optional sign, digits with "." as the point
// (no digit needed before it, ".35"), an optional exponent. A text without a leading number
// gives 0; a number too large for a double gives plus or minus infinity, one too small 0.
double numberFromText(std::string_view text);

// Every rounding here takes an exact tie away from zero, as a reader rounding by hand does
// (.3125 gives ".313"); a value just off a tie, as 0.245 is in binary, rounds by its true value.

// Pattern "+.000": rounded to the nearest 0.001, always signed, no digit before the point below
// magnitude 1 ("+.129", "-.500", "+1.200"). A value that rounds to zero shows "+.000".
// Infinities and NaN show "+inf", "-inf" and "nan".
std::string formatSignedThousandths(double value);

// The same, but a negative value that rounds to zero keeps its minus ("-.000"), for a value whose
// sign is the point, as a negative Pratt value's is.
std::string formatSignedThousandthsKeepingSign(double value);

// Fixed to the given decimals as formatDecimals, keeping the minus of a negative value that
// rounds to zero ("-.0").
std::string formatDecimalsKeepingSign(double value, int decimals);

// Pattern ".000": like "+.000" without the plus sign (".250"); negative values keep their "-".
std::string formatThousandths(double value);

// The shortest fixed-point text that reads back as the same double, with a leading zero:
// 0.35 gives "0.35".
std::string formatPlain(double value);

// Fixed to the given number of decimals, no digit before the point below magnitude 1: 0.34425
// with 4 gives ".3443", -1.5 with 1 "-1.5". A value that rounds
// to zero shows without a minus. Infinities and NaN show "inf", "-inf" and "nan".
std::string formatDecimals(double value, int decimals);

// The same, rounded up instead of to the nearest, for a bound ("at most .0003" for .000222): the
// text never reads back below the value by more than rounding noise (1e-12 of it), so that a
// bound of .0025 computed as 0.0025000000000000005 still shows ".0025".
std::string formatDecimalsUp(double value, int decimals);

// A share as a percent rounded to a tenth, in as few digits as it needs: 0.95 gives "95%", 0.999
// "99.9%".
std::string formatPercentTenths(double share);

// A share as a percent to one decimal, the same in every row of a column: 0 gives "0.0%", 0.058
// "5.8%", 1 "100.0%".
std::string formatPercentOneDecimal(double share);

// A count with its thousands grouped by commas, as every text of Varimond writes counts of draws,
// orders and cases: 2000 gives "2,000", 999 "999". Negative counts keep a "-".
std::string formatCount(long long count);

// The shortest text that reads back as the same double, in the form the C++ library chooses
// ("0.35", "1e-07"); "inf", "-inf" and "nan" for the values without a decimal form.
std::string formatShortest(double value);

// Where the leading number of a text lies, as numberFromText reads it: [begin, end) covers the
// sign and the digits; begin == end when the text has no leading number.
struct NumberSpan {
    std::size_t begin = 0;
    std::size_t end = 0;
};
NumberSpan leadingNumberSpan(std::string_view text);

// Whether the text is a number and nothing else, blanks around it aside.
bool isWholeNumber(std::string_view text);

} // namespace varimond
