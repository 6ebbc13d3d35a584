// Gives the heap that the program has freed back to the system.
#pragma once

// A Load Data run leaves freed heap behind (the open dialog's model, icons and threads) that the
// C library keeps for later allocations; while the control window idles that is memory held for
// nothing. Where the C library can return it (glibc), it does; elsewhere this does nothing.
void returnFreedMemory();

// Makes the C library hand large blocks back to the system as they are freed, from whichever
// thread. glibc otherwise raises its threshold for that to the largest block freed so far (8 MB
// for a bootstrap's buffers at 20 predictors), after which such buffers come from the threads'
// own heaps, whose free top returnFreedMemory cannot give back: a bootstrap of 20 predictors
// left 150 MB held (bench/window_memory.sh). Called before work starts on threads; does nothing
// where the C library is not glibc.
void freeLargeBlocksAtOnce();
