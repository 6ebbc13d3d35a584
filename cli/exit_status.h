// The exit statuses of varimond-cli, as its --help lists them.
#pragma once

namespace varimond::cli
{

enum ExitStatus : int {
    kExitReport = 0,  // a report (or a table) was written
    kExitRefused = 1, // the parameters or the file were refused, or the output failed
    kExitUsage = 2,   // the command line itself was wrong
    kExitFlagged = 3, // --strict, and the run flagged its R-square or its data
};

} // namespace varimond::cli
