// Handing memory the process has freed back to the system. The allocator keeps freed blocks for
// reuse, and pictures made on worker threads leave theirs in those threads' own heaps, so without
// this the resident size after a few rooms stays at its highest. glibc only; elsewhere these do
// nothing.
#pragma once

namespace engine {

// Large buffers (a picture's pixels on their way to the GPU) get pages of their own, returned
// the moment they are freed, instead of a place in a heap. Once, at start-up.
void KeepLargeBuffersOutOfTheHeap();
// Gives the free pages of every heap back to the system. It takes a few milliseconds: call it
// off the render thread.
void ReturnFreedMemory();

}  // namespace engine
