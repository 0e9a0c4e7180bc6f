#include "qz/lang/HeapHooks.h"

#include <cstdlib>

namespace qz::lang {

void* heapAllocate(std::size_t size)
{
    return std::malloc(size);
}

void* heapReallocate(void* block, std::size_t size)
{
    return std::realloc(block, size);
}

void heapFree(void* block)
{
    std::free(block);
}

std::size_t heapAllocatedSize(const void* /*block*/)
{
    return 0;
}

} // namespace qz::lang
