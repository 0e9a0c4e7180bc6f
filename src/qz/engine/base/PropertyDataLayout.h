#pragma once

#include "qz/container/TinyVector.h"

#include <cstdint>

namespace qz::engine::base {

/// How a data block treats a slot's bytes. Plain values are copied as bytes; an interned
/// string slot holds one counted reference that the block takes and releases.
enum class PropertySlotKind : std::uint32_t
{
    Plain = 0,
    DynamicString = 1,
};

/// One value slot of a layout: where its default lives, how many bytes it takes and where
/// it sits in the value area of a data block.
struct PropertySlotEntry
{
    /// The property's default value; the block copies it when it is filled.
    const void* defaultValue;
    std::uint32_t size;
    /// From the start of the value area: the total size before the slot was added.
    std::uint32_t offset;
    PropertySlotKind kind;
};

/// The storage plan of one class's script-declared property values: one slot per value,
/// ancestors' first, packed in declaration order without padding. Every object of the
/// class gets a PropertyDataBlock made from the layout as it is when the object is
/// initialised. Layouts only grow.
class PropertyDataLayout
{
public:
    using SlotList = qz::container::TinyVector<PropertySlotEntry>;

    PropertyDataLayout() = default;
    PropertyDataLayout(const PropertyDataLayout&) = delete;
    PropertyDataLayout& operator=(const PropertyDataLayout&) = delete;

    /// Appends a slot {defaultValue, size, offset = total size} and returns its index; the
    /// slot list grows by exactly one entry. Returns -1, adding nothing, when the layout
    /// already holds the largest number of slots or the sizes would overflow.
    std::int32_t addValueSlot(const void* defaultValue, std::uint32_t size,
                              PropertySlotKind kind = PropertySlotKind::Plain);

    /// Appends the parent's slots in order, each placed at this layout's total size (on an
    /// empty layout this reproduces the parent's).
    void copyFrom(const PropertyDataLayout& parent);

    /// Drops every slot (a class record being reset before it registers again).
    void clear();

    std::uint32_t getSlotCount() const { return m_slots.size(); }
    /// The entry at index; index must be below the slot count.
    const PropertySlotEntry& getEntry(std::uint32_t index) const { return m_slots[index]; }
    /// The last entry; the layout must not be empty.
    const PropertySlotEntry& getLastEntry() const { return m_slots.back(); }
    const SlotList& getSlots() const { return m_slots; }

    /// The sum of the sizes of all slots.
    std::uint32_t getTotalSize() const { return m_totalSize; }
    /// One pointer per slot.
    std::uint32_t getPointerTableSize() const { return m_pointerTableSize; }
    bool isEmpty() const { return m_slots.empty(); }

private:
    bool appendEntry(const void* defaultValue, std::uint32_t size, PropertySlotKind kind);

    SlotList m_slots;
    std::uint32_t m_totalSize = 0;
    std::uint32_t m_pointerTableSize = 0;
};

} // namespace qz::engine::base
