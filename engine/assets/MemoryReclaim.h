// Handing memory the process has freed back to the system. The allocator keeps freed blocks for
// reuse, and pictures made on worker threads leave theirs in those threads' own heaps, so without
// this the resident size after a few rooms stays at its highest. glibc only; elsewhere these do
// nothing.
#pragma once

#include <cstddef>

namespace engine {

// The allocator's view of the process, for benchmarks and --stats: bytes handed out (in heaps
// and in pages of their own) and bytes free inside the heaps but still resident. Zero where
// the allocator cannot tell.
struct HeapUsage {
    std::size_t inUse = 0;
    std::size_t keptFree = 0;
};
HeapUsage CurrentHeapUsage();

// Large buffers (a picture's pixels on their way to the GPU) get pages of their own, returned
// the moment they are freed, instead of a place in a heap. Once, at start-up.
void KeepLargeBuffersOutOfTheHeap();
// Gives the free pages of every heap back to the system. It takes a few milliseconds: call it
// off the render thread.
void ReturnFreedMemory();

}  // namespace engine
