#pragma once

#include <cstddef>

namespace qz::engine::base::objectbase {

class ObjectClass;

// The allocation and release of objects made by factories: one heap block holds the
// object and, after it, one 32-bit flag word per property of its class, so that an object
// needs no second allocation for its property flags.

/// objectSize + 4 x the class's property count, rounded up to a multiple of 16.
std::size_t getObjectBlockSize(const ObjectClass& objectClass, std::size_t objectSize);
/// Records objectSize as the class's object size and takes a block of
/// getObjectBlockSize bytes from the heap; null when there is no memory.
void* allocateObjectBlock(ObjectClass& objectClass, std::size_t objectSize);
/// Records objectSize again and returns the block to the heap; null does nothing.
void releaseObjectBlock(ObjectClass& objectClass, std::size_t objectSize, void* block);

} // namespace qz::engine::base::objectbase
