#include "qz/container/util/BlockMemory.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace qz::container::util {

void* allocateBlock(std::size_t bytes)
{
    if (bytes > maxBlockBytes) {
        return nullptr;
    }
    // An empty request still yields a block of its own, so callers can tell it from null.
    const std::size_t rounded = roundBlockSize(bytes);
    return std::malloc(rounded == 0 ? 16 : rounded);
}

void freeBlock(void* block)
{
    std::free(block);
}

void* reallocateBlock(void* block, std::size_t oldBytes, std::size_t newBytes)
{
    if (oldBytes == newBytes) {
        return block;
    }
    void* grown = allocateBlock(newBytes);
    if (grown == nullptr) {
        return nullptr;
    }
    if (block != nullptr) {
        std::memcpy(grown, block, std::min(oldBytes, newBytes));
    }
    freeBlock(block);
    return grown;
}

} // namespace qz::container::util
