#include "platform/heap.h"

#include <cstdlib>

#include "platform/host.h"

namespace pc {

void* heap_allocate(std::size_t bytes) {
    if (!host().may_allocate(bytes)) {
        return nullptr;
    }
    return std::malloc(bytes == 0 ? 1 : bytes);
}

void heap_release(void* block) {
    std::free(block);
}

}  // namespace pc
