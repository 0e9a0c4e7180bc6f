#pragma once

#include <cstddef>

namespace qz::container::util {

/// Rounds a block size up to the next multiple of 16 bytes, the granularity of every
/// container block.
constexpr std::size_t roundBlockSize(std::size_t bytes)
{
    return (bytes + 15u) & ~static_cast<std::size_t>(15u);
}

/// The largest block a container may take: as many bytes as the largest byte array holds.
constexpr std::size_t maxBlockBytes = std::size_t{1} << 31;

/// Takes a raw block of at least `bytes` bytes (rounded up to 16) from the run-time heap.
/// Null when the heap has no such block, and for a request over maxBlockBytes (which can
/// only come from a count no container can hold, and which an overcommitting system would
/// otherwise grant and then fail to back).
void* allocateBlock(std::size_t bytes);

/// Returns a block taken with allocateBlock or reallocateBlock; null is ignored.
void freeBlock(void* block);

/// Moves a block to a new byte size: the old block is returned unchanged when the sizes
/// are equal; otherwise a new block (rounded up to 16 bytes) receives min(old, new) bytes
/// and the old one is freed. A new size of 0 still yields a (minimal) block. Null when the
/// new block cannot be had: the old block is then kept, unchanged and still the caller's.
void* reallocateBlock(void* block, std::size_t oldBytes, std::size_t newBytes);

} // namespace qz::container::util
