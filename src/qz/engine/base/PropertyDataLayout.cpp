#include "qz/engine/base/PropertyDataLayout.h"

#include <limits>

namespace qz::engine::base {

namespace {

/// Keeps pointer table and values addressable by 32-bit sizes.
constexpr std::uint32_t MAX_BLOCK_BYTES = std::numeric_limits<std::int32_t>::max();

} // namespace

bool PropertyDataLayout::appendEntry(const void* defaultValue, std::uint32_t size, PropertySlotKind kind)
{
    const std::uint32_t count = m_slots.size();
    if (count >= SlotList::maxSize) {
        return false;
    }
    const std::uint64_t total = static_cast<std::uint64_t>(m_totalSize) + size;
    const std::uint64_t table = static_cast<std::uint64_t>(count + 1u) * sizeof(void*);
    if (total + table > MAX_BLOCK_BYTES) {
        return false;
    }
    // One more entry exactly: layouts stay as small as their slot count.
    m_slots.reserve(count + 1u);
    m_slots.pushBack(PropertySlotEntry{defaultValue, size, m_totalSize, kind});
    m_totalSize = static_cast<std::uint32_t>(total);
    m_pointerTableSize = static_cast<std::uint32_t>(table);
    return true;
}

std::int32_t PropertyDataLayout::addValueSlot(const void* defaultValue, std::uint32_t size, PropertySlotKind kind)
{
    const std::uint32_t index = m_slots.size();
    if (!appendEntry(defaultValue, size, kind)) {
        return -1;
    }
    return static_cast<std::int32_t>(index);
}

void PropertyDataLayout::copyFrom(const PropertyDataLayout& parent)
{
    if (&parent == this) {
        return;
    }
    const std::uint32_t count = parent.m_slots.size();
    for (std::uint32_t i = 0; i < count; ++i) {
        const PropertySlotEntry& entry = parent.m_slots[i];
        if (!appendEntry(entry.defaultValue, entry.size, entry.kind)) {
            return;
        }
    }
}

void PropertyDataLayout::clear()
{
    m_slots.clearAndFree();
    m_totalSize = 0;
    m_pointerTableSize = 0;
}

} // namespace qz::engine::base
