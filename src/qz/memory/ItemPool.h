#pragma once

#include <cstddef>
#include <vector>

namespace qz::memory {

/// Hands out items of one size carved from large chunks; freed items are kept on a
/// stack and handed out again first. Chunks are only released with the pool. Not
/// thread-safe.
class ItemPool
{
public:
    /// Items of itemSize bytes, carved from chunks of chunkSize bytes.
    ItemPool(std::size_t itemSize, std::size_t chunkSize);
    ~ItemPool();

    ItemPool(const ItemPool&) = delete;
    ItemPool& operator=(const ItemPool&) = delete;

    /// An item of itemSize bytes; null when a chunk cannot hold a single item.
    void* allocate();
    /// Makes item the next one handed out. Null is ignored.
    void free(void* item);

    std::size_t getItemSize() const { return m_itemSize; }
    std::size_t getChunkSize() const { return m_chunkSize; }
    std::size_t getChunkCount() const { return m_chunks.size(); }
    std::size_t getFreeCount() const { return m_freeItems.size(); }
    std::size_t getFreeCapacity() const { return m_freeItems.capacity(); }

private:
    void pushFree(void* item);

    std::vector<void*> m_freeItems;
    std::vector<void*> m_chunks;
    std::size_t m_itemSize;
    std::size_t m_chunkSize;
};

} // namespace qz::memory
