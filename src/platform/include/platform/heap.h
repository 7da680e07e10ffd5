// The heap of the emulated PC. Allocation can fail (the tests make it fail on purpose:
// platform/heap_faults.h).
#pragma once

#include <cstddef>

namespace pc {

// nullptr when the memory cannot be had.
void* heap_allocate(std::size_t bytes);
void heap_release(void* block);

}  // namespace pc
