// Gives the heap that the program has freed back to the system.
#pragma once

// A Load Data run leaves freed heap behind (the open dialog's model, icons and threads) that the
// C library keeps for later allocations; while the control window idles that is memory held for
// nothing. Where the C library can return it (glibc), it does; elsewhere this does nothing.
void returnFreedMemory();
