// The date and time in the report's header: the local time in the locale's short forms, or the
// time that SOURCE_DATE_EPOCH names, in UTC, for output that a script can reproduce exactly.
#include "cli/report_clock.h"

#include "engine/text/text_encoding.h"

#include <charconv>
#include <clocale>
#include <cstring>
#include <ctime>
#include <string>

#ifdef _WIN32
#include "cli/windows_text.h"

#include <cwchar>
#endif

namespace varimond::cli
{

namespace
{

constexpr std::int64_t kSecondsPerDay = 86400;

void appendDigits(std::string &out, long long value, int width)
{
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    for (auto count = end - digits; count < width; ++count)
        out += '0';
    out.append(digits, end);
}

DateTimeText isoForms(long long year, int month, int day, int hour, int minute, int second)
{
    DateTimeText text;
    appendDigits(text.shortDate, year, 4);
    text.shortDate += '-';
    appendDigits(text.shortDate, month, 2);
    text.shortDate += '-';
    appendDigits(text.shortDate, day, 2);
    appendDigits(text.shortTime, hour, 2);
    text.shortTime += ':';
    appendDigits(text.shortTime, minute, 2);
    text.shortTime += ':';
    appendDigits(text.shortTime, second, 2);
    return text;
}

DateTimeText isoForms(const std::tm &time)
{
    return isoForms(time.tm_year + 1900LL, time.tm_mon + 1, time.tm_mday, time.tm_hour, time.tm_min,
                    time.tm_sec);
}

// "C", "POSIX", and the C locale with a character set, "C.UTF-8".
bool isCLocale(const char *name)
{
    return name == nullptr || std::strcmp(name, "C") == 0 || std::strcmp(name, "POSIX") == 0 ||
           std::strncmp(name, "C.", 2) == 0;
}

#ifdef _WIN32
std::string localeForm(const wchar_t *format, const std::tm &time)
{
    wchar_t text[128];
    const std::size_t length = std::wcsftime(text, sizeof text / sizeof *text, format, &time);
    return utf8FromWide(std::wstring_view(text, length));
}
#else
std::string localeForm(const char *format, const std::tm &time)
{
    char text[128];
    const std::size_t length = std::strftime(text, sizeof text, format, &time);
    const std::string_view bytes(text, length);
    // A locale of another character set than UTF-8 is read as the data files are.
    return isValidUtf8(bytes) ? std::string(bytes) : windows1252ToUtf8(bytes);
}
#endif

} // namespace

std::optional<std::int64_t> parseEpochSeconds(std::string_view text)
{
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    std::int64_t seconds = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    if (error != std::errc() || end != text.data() + text.size() || seconds > kLastEpochSecond)
        return std::nullopt;
    return seconds;
}

DateTimeText utcDateTime(std::int64_t epochSeconds)
{
    // Days to a civil date in the proleptic Gregorian calendar, in eras of 400 years.
    const std::int64_t days = epochSeconds / kSecondsPerDay;
    const std::int64_t secondOfDay = epochSeconds % kSecondsPerDay;
    const std::int64_t z = days + 719468;
    const std::int64_t era = z / 146097;
    const std::int64_t dayOfEra = z - era * 146097;
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153; // March is 0
    const auto day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    const auto month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    const long long year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    return isoForms(year, month, day, static_cast<int>(secondOfDay / 3600),
                    static_cast<int>(secondOfDay / 60 % 60), static_cast<int>(secondOfDay % 60));
}

DateTimeText localDateTime()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    // Only the time forms follow the locale; numbers never do.
    if (isCLocale(std::setlocale(LC_TIME, "")))
        return isoForms(local);
#ifdef _WIN32
    return {localeForm(L"%x", local), localeForm(L"%X", local)};
#else
    return {localeForm("%x", local), localeForm("%X", local)};
#endif
}

} // namespace varimond::cli
