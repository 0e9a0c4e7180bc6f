#pragma once

#include <cstdint>

namespace qz::memory {

/// A pool of fixed-size blocks carved from chunks of blocksPerChunk blocks each. Freed
/// blocks go on a stack and are handed out again most-recent first; no block returns to
/// the heap before the pool is destroyed, which frees every chunk at once.
///
/// The pool is not locked: its owner serialises access.
class FixedBlockPool
{
public:
    /// Builds the pool and allocates its first chunk. The block size is rounded up to a
    /// multiple of the alignment (4 when the alignment is 0); chunks start on the alignment
    /// when it is a power of two. The reserved argument is kept for callers and must be 0.
    FixedBlockPool(std::uint32_t blocksPerChunk, std::uint32_t blockSize, std::uint32_t reserved,
                   std::uint32_t alignment);
    ~FixedBlockPool();

    FixedBlockPool(const FixedBlockPool&) = delete;
    FixedBlockPool& operator=(const FixedBlockPool&) = delete;

    /// A block of getBlockSize() bytes: the most recently freed one, else the next
    /// never-used one (adding a chunk when needed).
    void* allocateBlock();

    /// Makes a block from allocateBlock available again; null is ignored.
    void freeBlock(void* block);

    /// Allocates n more chunks.
    void addChunks(std::uint32_t n);

    /// Blocks handed out and not freed.
    std::uint32_t getLiveBlockCount() const { return liveCount_; }

    std::uint32_t getBlockSize() const { return blockSize_; }
    std::uint32_t getBlocksPerChunk() const { return blocksPerChunk_; }
    std::uint32_t getChunkCount() const { return chunkCount_; }

private:
    std::uint8_t* blockAt(std::uint32_t number);

    std::uint32_t blocksPerChunk_;
    std::uint32_t blockSize_;
    std::uint32_t alignment_;

    std::uint8_t** chunks_ = nullptr;
    std::uint32_t chunkCount_ = 0;
    std::uint32_t chunkCapacity_ = 0;

    void** freed_ = nullptr;
    std::uint32_t freedCount_ = 0;
    std::uint32_t freedCapacity_ = 0;

    std::uint32_t liveCount_ = 0;
    std::uint32_t usedCount_ = 0;
};

} // namespace qz::memory
