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

void ReturnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace engine
