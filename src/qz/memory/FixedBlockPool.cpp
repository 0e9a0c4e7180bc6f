#include "qz/memory/FixedBlockPool.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace qz::memory {

namespace {

bool isPowerOfTwo(std::uint32_t value)
{
    return value != 0 && (value & (value - 1)) == 0;
}

} // namespace

FixedBlockPool::FixedBlockPool(std::uint32_t blocksPerChunk, std::uint32_t blockSize, std::uint32_t /*reserved*/,
                               std::uint32_t alignment)
    : blocksPerChunk_(blocksPerChunk == 0 ? 1 : blocksPerChunk), alignment_(alignment == 0 ? 4 : alignment)
{
    blockSize_ = (blockSize + alignment_ - 1) / alignment_ * alignment_;
    if (blockSize_ == 0) {
        blockSize_ = alignment_;
    }
    // The string table relies on the first chunk being there from the start.
    addChunks(1);
}

FixedBlockPool::~FixedBlockPool()
{
    for (std::uint32_t i = 0; i < chunkCount_; ++i) {
        std::free(chunks_[i]);
    }
    std::free(chunks_);
    std::free(freed_);
}

void FixedBlockPool::addChunks(std::uint32_t n)
{
    const std::size_t chunkBytes = static_cast<std::size_t>(blocksPerChunk_) * blockSize_;
    // Chunks start on the block alignment so every block keeps it; small or odd
    // alignments fall back to the heap's own.
    const std::size_t chunkAlignment =
        (isPowerOfTwo(alignment_) && alignment_ > alignof(std::max_align_t)) ? alignment_ : alignof(std::max_align_t);
    for (std::uint32_t i = 0; i < n; ++i) {
        if (chunkCount_ == chunkCapacity_) {
            const std::uint32_t grown = chunkCapacity_ == 0 ? 8 : chunkCapacity_ * 2 + 1;
            auto** list = static_cast<std::uint8_t**>(std::realloc(chunks_, grown * sizeof(std::uint8_t*)));
            if (list == nullptr) {
                std::abort();
            }
            chunks_ = list;
            chunkCapacity_ = grown;
        }
        void* chunk = nullptr;
        if (posix_memalign(&chunk, chunkAlignment, chunkBytes == 0 ? 1 : chunkBytes) != 0) {
            std::abort();
        }
        chunks_[chunkCount_++] = static_cast<std::uint8_t*>(chunk);
    }
}

std::uint8_t* FixedBlockPool::blockAt(std::uint32_t number)
{
    return chunks_[number / blocksPerChunk_] + static_cast<std::size_t>(number % blocksPerChunk_) * blockSize_;
}

void* FixedBlockPool::allocateBlock()
{
    ++liveCount_;
    if (freedCount_ > 0) {
        return freed_[--freedCount_];
    }
    const std::uint32_t number = usedCount_++;
    while (number / blocksPerChunk_ >= chunkCount_) {
        addChunks(1);
    }
    return blockAt(number);
}

void FixedBlockPool::freeBlock(void* block)
{
    if (block == nullptr) {
        return;
    }
    if (freedCount_ == freedCapacity_) {
        const std::uint32_t grown = freedCapacity_ * 3 / 2 + 8;
        auto** stack = static_cast<void**>(std::realloc(freed_, grown * sizeof(void*)));
        if (stack == nullptr) {
            std::abort();
        }
        freed_ = stack;
        freedCapacity_ = grown;
    }
    freed_[freedCount_++] = block;
    --liveCount_;
}

} // namespace qz::memory
