#pragma once

#include <cstddef>

namespace qz::memory {

// Two-pass layout of several arrays in one block: the reserve functions add up the
// size, one allocation is made, and the take functions hand out the pieces in the same
// order. Every piece starts at a multiple of 4.

/// value rounded up to a multiple of alignment (4 when alignment is 0).
constexpr std::size_t alignUp(std::size_t value, std::size_t alignment)
{
    if (alignment == 0)
        alignment = 4;
    return (value + alignment - 1) / alignment * alignment;
}

/// Rounds the running size up to a multiple of 4 and adds bytes to it.
constexpr void reserveSize(std::size_t& total, std::size_t bytes)
{
    total = alignUp(total, 4) + bytes;
}

/// Rounds the running size up to a multiple of 4 and adds room for count elements of size bytes.
constexpr void reserveArray(std::size_t& total, std::size_t size, std::size_t count)
{
    reserveSize(total, size * count);
}

/// The piece of bytes at the running offset (rounded up to a multiple of 4) in buffer;
/// the offset moves past it.
inline void* takeSize(void* buffer, std::size_t& offset, std::size_t bytes)
{
    offset = alignUp(offset, 4);
    void* piece = static_cast<char*>(buffer) + offset;
    offset += bytes;
    return piece;
}

/// The piece for count elements of size bytes, as takeSize.
inline void* takeArray(void* buffer, std::size_t& offset, std::size_t size, std::size_t count)
{
    return takeSize(buffer, offset, size * count);
}

} // namespace qz::memory
