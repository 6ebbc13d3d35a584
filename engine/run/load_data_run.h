// The Load Data run: parameter checks, the data file, the Pratt values and the report.
#pragma once

#include "engine/run/run_services.h"
#include "engine/run/run_window.h"

namespace varimond
{

// One press of "Load Data", from the parameter checks to the appended report. A bad parameter
// ends it with a message and the focus in the offending field; a cancelled dialog ends it
// quietly; a file that cannot be read ends it with a message naming the file and the reason.
void runLoadData(RunWindow &window, RunServices &services);

} // namespace varimond
