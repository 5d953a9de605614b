#include "engine/assets/MemoryReclaim.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

void KeepLargeBuffersOutOfTheHeap() {
#if defined(__GLIBC__)
    // Setting it fixes it: glibc otherwise raises the threshold after the first large block is
    // freed, and from then on every picture's pixels stay in a heap once freed.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

HeapUsage CurrentHeapUsage() {
    HeapUsage usage;
#if defined(__GLIBC__) && (__GLIBC__ > 2 || __GLIBC_MINOR__ >= 33)
    const struct mallinfo2 info = mallinfo2();  // every arena, summed
    usage.inUse = info.uordblks + info.hblkhd;
    usage.keptFree = info.fordblks;
#endif
    return usage;
}

void ReturnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace engine
