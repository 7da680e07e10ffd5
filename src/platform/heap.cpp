#include "platform/heap.h"

#include <cstdlib>
#include <utility>

#include "platform/heap_faults.h"

namespace pc {
namespace {

bool next_allocation_fails = false;

}  // namespace

void set_next_heap_allocation_fails(bool fails) {
    next_allocation_fails = fails;
}

void* heap_allocate(std::size_t bytes) {
    if (std::exchange(next_allocation_fails, false)) {
        return nullptr;
    }
    return std::malloc(bytes == 0 ? 1 : bytes);
}

void heap_release(void* block) {
    std::free(block);
}

}  // namespace pc
