#include "qz/memory/TempAllocator.h"

#include <new>

namespace qz::memory {

TempAllocator::TempAllocator(std::size_t blockSize)
    : m_block(new (std::nothrow) std::uint8_t[blockSize]), m_blockSize(m_block ? blockSize : 0)
{
}

TempAllocator::~TempAllocator() = default;

void* TempAllocator::allocate(std::size_t size)
{
    if (size == 0 || size > m_blockSize)
        return nullptr;
    const std::size_t rounded = (size + 3) & ~static_cast<std::size_t>(3);
    for (int i = 0; i < slotCount; ++i) {
        if (m_slots[i].size != 0)
            continue;
        std::size_t limit = m_blockSize;
        for (int j = i + 1; j < slotCount; ++j) {
            if (m_slots[j].size != 0) {
                limit = m_slots[j].offset;
                break;
            }
        }
        if (limit - m_slots[i].offset >= rounded) {
            m_slots[i].size = rounded;
            void* block = m_block.get() + m_slots[i].offset;
            compactFreeSlots();
            return block;
        }
    }
    return nullptr;
}

void TempAllocator::free(void* pointer)
{
    if (!owns(pointer))
        return;
    const std::size_t offset = static_cast<std::size_t>(static_cast<std::uint8_t*>(pointer) - m_block.get());
    for (Slot& slot : m_slots) {
        if (slot.size != 0 && slot.offset == offset) {
            slot.size = 0;
            compactFreeSlots();
            return;
        }
    }
}

bool TempAllocator::owns(const void* pointer) const
{
    const std::uint8_t* bytes = static_cast<const std::uint8_t*>(pointer);
    return m_block && bytes >= m_block.get() && bytes < m_block.get() + m_blockSize;
}

int TempAllocator::getUsedSlotCount() const
{
    int used = 0;
    for (const Slot& slot : m_slots)
        used += slot.size != 0 ? 1 : 0;
    return used;
}

void TempAllocator::compactFreeSlots()
{
    for (int i = 0; i < slotCount; ++i) {
        if (m_slots[i].size == 0)
            m_slots[i].offset = i == 0 ? 0 : m_slots[i - 1].offset + m_slots[i - 1].size;
    }
}

TempAllocator& TempAllocator::getShared()
{
    // Never destroyed: buffers may still be released while the process exits.
    static TempAllocator* shared = new TempAllocator(sharedBlockSize);
    return *shared;
}

std::mutex& TempAllocator::getLock()
{
    static std::mutex* lock = new std::mutex;
    return *lock;
}

} // namespace qz::memory
