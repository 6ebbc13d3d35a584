// Gives the heap that the program has freed back to the system.
#include "ui/base/freed_memory.h"

// Any C library header tells whether this is glibc.
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void returnFreedMemory()
{
#if defined(__GLIBC__)
    // Also releases the free pages inside every thread's arena, not only the top of the heap.
    malloc_trim(0);
#endif
}

void freeLargeBlocksAtOnce()
{
#if defined(__GLIBC__)
    // glibc's own starting value, held fixed: setting it turns off the raising.
    static const bool set = mallopt(M_MMAP_THRESHOLD, 128 * 1024) == 1;
    (void)set;
#endif
}
