// Fuzz target for the number conversions: number from text against the C library's strtod, and
// the "+.000", ".000" and plain forms of the result, which must read back as the value.
//
// The input is the text; its first 8 bytes are also taken as a double, so NaN, infinities and
// subnormals reach the formatting too. The fuzzer never sets a locale: strtod reads "." here.
#include "engine/text/number_text.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace
{

using namespace varimond;

void check(bool condition, const char *what, std::string_view text)
{
    if (!condition) {
        std::fprintf(stderr, "invariant broken: %s for \"%.*s\"\n", what,
                     static_cast<int>(text.size()), text.data());
        std::abort();
    }
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The leading decimal number as strtod reads it: blanks and tabs, a sign, then digits or a point
// and a digit; anything else gives 0. Hex floats, "inf" and "nan" are cut off before strtod.
double referenceNumber(std::string_view text, bool &outOfRange)
{
    outOfRange = false;
    std::size_t i = text.find_first_not_of(" \t");
    if (i == std::string_view::npos)
        return 0.0;
    std::size_t start = i;
    if (text[i] == '+' || text[i] == '-')
        ++i;
    const bool number =
        i < text.size() &&
        (isDigit(text[i]) || (text[i] == '.' && i + 1 < text.size() && isDigit(text[i + 1])));
    if (!number)
        return 0.0;
    std::size_t end = i;
    while (end < text.size() && (isDigit(text[end]) || text[end] == '.' || text[end] == 'e' ||
                                 text[end] == 'E' || text[end] == '+' || text[end] == '-'))
        ++end;
    const std::string plain(text.substr(start, end - start));
    errno = 0;
    const double value = std::strtod(plain.c_str(), nullptr);
    outOfRange = errno == ERANGE;
    return value;
}

// [sign] digits-or-nothing "." three digits: no digit before the point below one, no leading 0.
bool isThousandths(std::string_view text, bool signRequired)
{
    std::size_t i = 0;
    if (!text.empty() && (text[0] == '+' || text[0] == '-'))
        ++i;
    else if (signRequired)
        return false;
    if (i < text.size() && text[i] == '0')
        return false;
    while (i < text.size() && isDigit(text[i]))
        ++i;
    return text.size() == i + 4 && text[i] == '.' && isDigit(text[i + 1]) && isDigit(text[i + 2]) &&
           isDigit(text[i + 3]);
}

void checkForms(double value, std::string_view input)
{
    const std::string signedForm = formatSignedThousandths(value);
    const std::string unsignedForm = formatThousandths(value);
    const std::string plain = formatPlain(value);
    if (std::isnan(value)) {
        check(signedForm == "nan" && unsignedForm == "nan" && plain == "nan", "NaN forms", input);
        return;
    }
    if (std::isinf(value)) {
        check(signedForm == (value > 0 ? "+inf" : "-inf"), "infinity form", input);
        return;
    }

    check(isThousandths(signedForm, true), "\"+.000\" form", input);
    check(isThousandths(unsignedForm, false), "\".000\" form", input);
    check(signedForm.substr(signedForm[0] == '+' ? 1 : 0) == unsignedForm,
          "the two pattern forms differ beyond the plus sign", input);
    const double magnitude = std::fabs(value);
    // Rounded to the nearest thousandth: within half of one of the value, give or take the
    // double's own precision.
    const double tolerance = 0.0005 + magnitude * 1e-15;
    check(std::fabs(numberFromText(signedForm) - value) <= tolerance,
          "the \"+.000\" form does not read back as the value rounded", input);
    if (magnitude < 0.999)
        check(signedForm[1] == '.', "a digit before the point below one", input);
    if (magnitude >= 1.0)
        check(signedForm[1] != '.', "integer digits missing at one or more", input);

    check(numberFromText(plain) == value, "the plain form does not read back exactly", input);
    const std::size_t digits = plain[0] == '-' ? 1 : 0;
    check(digits < plain.size() && isDigit(plain[digits]), "the plain form has no leading digit",
          input);
    check(plain.find_first_not_of("-0123456789.") == std::string::npos,
          "the plain form is not fixed-point", input);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const double value = numberFromText(text);
    check(!std::isnan(value), "number from text gave NaN", text);

    bool outOfRange = false;
    const double expected = referenceNumber(text, outOfRange);
    if (outOfRange && std::isinf(expected))
        check(value == expected, "an overflow is not an infinity", text);
    else if (outOfRange)
        check(value == 0.0 || value == expected, "an underflow is neither 0 nor the value", text);
    else
        check(value == expected, "number from text differs from strtod", text);
    checkForms(value, text);

    if (size >= sizeof(double)) {
        double raw = 0.0;
        std::memcpy(&raw, data, sizeof raw);
        checkForms(raw, text);
    }
    return 0;
}
