// The help text of the information window: the measure, the input file, an example, the
// literature and the maker's notice.
#pragma once

namespace varimond
{

// UTF-8. Lines separated by CR LF, without a line end after the last; the first line is the
// heading "Varimond" and the last the disclaimer.
extern const char kHelpText[];

} // namespace varimond
