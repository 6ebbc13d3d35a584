// The maker's one-line notice, shown under the title picture, in the About window and at the
// foot of every report.
#pragma once

namespace varimond
{

inline constexpr char kMakerNotice[] = "\xC2\xA9 2026 The Varimond developers";

} // namespace varimond
