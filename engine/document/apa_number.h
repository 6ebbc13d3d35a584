// Numbers as a journal prints them in a table: a fixed number of decimals, a true minus sign
// (U+2212) and no plus, and no zero before the point for a statistic that cannot exceed 1.
#pragma once

#include <string>

namespace varimond
{

enum class LeadingZero { Kept, Dropped };

// 0.3012 with 2 gives "0.30" (Kept) or ".30" (Dropped); -0.05 with 2 "−0.05"; a value that
// rounds to zero shows without a sign. Infinities and NaN show "∞", "−∞" and "NaN".
std::string apaNumber(double value, int decimals, LeadingZero zero);

// The same, but a negative value that rounds to zero keeps its minus ("−0.00"), for a value whose
// sign is the point, as a negative Pratt value's is.
std::string apaNumberKeepingSign(double value, int decimals, LeadingZero zero);

// The half-open interval as printed beside its estimate: "[.21, .39]", with a no-break space
// after the comma so that a cell never breaks inside it.
std::string apaInterval(double lower, double upper, int decimals, LeadingZero zero);

} // namespace varimond
