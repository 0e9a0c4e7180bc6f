#pragma once

#include <cstddef>

namespace qz::lang {

// The default heap hooks: straight to the standard library's heap.

void* heapAllocate(std::size_t size);
void* heapReallocate(void* block, std::size_t size);
void heapFree(void* block);

/// The usable size of a block; the default hooks do not track it and answer 0.
std::size_t heapAllocatedSize(const void* block);

} // namespace qz::lang
