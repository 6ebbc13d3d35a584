// What a cell of a text data file holds.
#include "engine/data/cell_values.h"

#include "engine/text/number_text.h"

#include <charconv>
#include <string>
#include <system_error>

namespace varimond
{

std::string_view trimmedCell(std::string_view cell)
{
    const std::size_t begin = cell.find_first_not_of(" \t");
    if (begin == std::string_view::npos)
        return {};
    const std::size_t end = cell.find_last_not_of(" \t");
    return cell.substr(begin, end - begin + 1);
}

bool isMissingCell(std::string_view trimmed)
{
    return trimmed.empty() || trimmed == "NA";
}

std::optional<double> cellNumber(std::string_view cell, char decimalSeparator)
{
    const std::string_view text = trimmedCell(cell);
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    const std::size_t digitsStart = i;
    while (i < text.size() && isDigit(text[i]))
        ++i;
    std::size_t mantissaDigits = i - digitsStart;
    std::size_t point = std::string_view::npos;
    if (i < text.size() && text[i] == decimalSeparator) {
        point = i++;
        const std::size_t fractionStart = i;
        while (i < text.size() && isDigit(text[i]))
            ++i;
        mantissaDigits += i - fractionStart;
    }
    if (mantissaDigits == 0)
        return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        const std::size_t exponentStart = i;
        while (i < text.size() && isDigit(text[i]))
            ++i;
        if (i == exponentStart)
            return std::nullopt;
    }
    if (i != text.size())
        return std::nullopt;

    // from_chars takes neither a plus sign nor a decimal comma.
    std::string_view number = text[0] == '+' ? text.substr(1) : text;
    std::string copy;
    if (point != std::string_view::npos && decimalSeparator != '.') {
        copy.assign(number);
        copy[point - (text.size() - number.size())] = '.';
        number = copy;
    }
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc() || end != number.data() + number.size())
        return std::nullopt;
    return value;
}

std::optional<double> cellIsoDate(std::string_view cell)
{
    const std::string_view text = trimmedCell(cell);
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (!isDigit(text[i]))
            return std::nullopt;
    const auto digits = [&](std::size_t from, std::size_t count) {
        int value = 0;
        for (std::size_t i = from; i < from + count; ++i)
            value = value * 10 + (text[i] - '0');
        return value;
    };
    const int year = digits(0, 4);
    const int month = digits(5, 2);
    const int day = digits(8, 2);
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    if (month < 1 || month > 12 || day < 1 || day > kDays[month - 1] + (month == 2 && leap ? 1 : 0))
        return std::nullopt;
    // Days from civil (Howard Hinnant's algorithm): the proleptic Gregorian calendar.
    const int y = year - (month <= 2 ? 1 : 0);
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yearOfEra = y - era * 400;
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return static_cast<double>(era * 146097 + dayOfEra - 719468);
}

} // namespace varimond
