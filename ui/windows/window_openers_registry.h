// Registers how the Window menu opens the control, information and analysis windows, for the
// windows that cannot name them.
#pragma once

void registerWindowOpeners();
