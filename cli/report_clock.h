// The date and time in the report's header: the local time in the locale's short forms, or the
// time that SOURCE_DATE_EPOCH names, in UTC, for output that a script can reproduce exactly.
#pragma once

#include "engine/text/report_lines.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace varimond::cli
{

inline constexpr char kSourceDateEpoch[] = "SOURCE_DATE_EPOCH";
// 9999-12-31 23:59:59 UTC: the last second whose year has four digits.
inline constexpr std::int64_t kLastEpochSecond = 253402300799;

// Seconds since 1970-01-01 00:00:00 UTC written as decimal digits alone, 0 to kLastEpochSecond;
// nothing for any other text.
std::optional<std::int64_t> parseEpochSeconds(std::string_view text);

// That second in UTC as "2021-03-14" and "09:05:00", whatever the locale.
DateTimeText utcDateTime(std::int64_t epochSeconds);

// Now, in local time, in the short forms of the locale that LC_TIME names (LC_ALL, LC_TIME,
// LANG); in the C locale, the forms of utcDateTime.
DateTimeText localDateTime();

} // namespace varimond::cli
