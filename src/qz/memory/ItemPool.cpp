#include "qz/memory/ItemPool.h"

#include <cstdlib>
#include <new>

namespace qz::memory {

ItemPool::ItemPool(std::size_t itemSize, std::size_t chunkSize)
    : m_itemSize(itemSize), m_chunkSize(chunkSize)
{
}

ItemPool::~ItemPool()
{
    for (void* chunk : m_chunks)
        std::free(chunk);
}

void ItemPool::pushFree(void* item)
{
    // The free stack grows by half plus a fixed step, so small pools stay small.
    if (m_freeItems.size() == m_freeItems.capacity())
        m_freeItems.reserve(m_freeItems.capacity() * 3 / 2 + 20);
    m_freeItems.push_back(item);
}

void* ItemPool::allocate()
{
    if (m_freeItems.empty())
    {
        if (m_itemSize == 0 || m_chunkSize < m_itemSize)
            return nullptr;
        char* chunk = static_cast<char*>(std::malloc(m_chunkSize));
        if (chunk == nullptr)
            throw std::bad_alloc();
        m_chunks.push_back(chunk);
        // Pushed in address order, so a fresh chunk hands out its last item first.
        const std::size_t count = m_chunkSize / m_itemSize;
        for (std::size_t i = 0; i < count; ++i)
            pushFree(chunk + i * m_itemSize);
    }
    void* item = m_freeItems.back();
    m_freeItems.pop_back();
    return item;
}

void ItemPool::free(void* item)
{
    if (item != nullptr)
        pushFree(item);
}

} // namespace qz::memory
