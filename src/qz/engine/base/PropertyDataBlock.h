#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

namespace qz::string {
class DynamicString;
}

namespace qz::engine::base {

class PropertyDataLayout;

/// One object's storage of script-declared property values: a table of one pointer per slot
/// followed by the values, laid out by the class's PropertyDataLayout when the object was
/// initialised. A layout may gain slots afterwards; this block then has no slot for them,
/// and every accessor refuses such indexes instead of reaching past the block.
///
/// Values are packed without padding, so they are read and written byte-wise, never through
/// a typed pointer. The block frees its memory and releases its string values when it is
/// destroyed or created anew; the layout it was made from must outlive it (class layouts
/// live for the whole run).
class PropertyDataBlock
{
public:
    PropertyDataBlock() = default;
    PropertyDataBlock(const PropertyDataBlock&) = delete;
    PropertyDataBlock& operator=(const PropertyDataBlock&) = delete;
    PropertyDataBlock(PropertyDataBlock&& other) noexcept;
    PropertyDataBlock& operator=(PropertyDataBlock&& other) noexcept;
    ~PropertyDataBlock() { destroy(); }

    /// Fills the block from layout: the pointer table, then each slot's default (a string
    /// slot takes its own reference). An empty layout allocates nothing. Any previous
    /// contents are released first. False when the memory cannot be allocated (the block
    /// is then empty).
    bool create(const PropertyDataLayout& layout);
    /// Releases the string values and frees the memory; the block is empty afterwards.
    void destroy();

    /// The value address of slot index, or null when the block has no such slot.
    void* getSlot(std::uint32_t index);
    const void* getSlot(std::uint32_t index) const;
    /// The byte size of slot index, 0 when the block has no such slot.
    std::uint32_t getSlotSize(std::uint32_t index) const;

    /// Copies slot index into out when the block has the slot and its size is sizeof(T).
    template <typename T>
    bool read(std::uint32_t index, T& out) const
    {
        static_assert(std::is_trivially_copyable_v<T>, "slot values are copied as bytes");
        const void* slot = getSlot(index);
        if (slot == nullptr || getSlotSize(index) != sizeof(T) || isStringSlot(index)) {
            return false;
        }
        std::memcpy(static_cast<void*>(&out), slot, sizeof(T));
        return true;
    }

    /// Stores value into slot index under the same conditions as read.
    template <typename T>
    bool write(std::uint32_t index, const T& value)
    {
        static_assert(std::is_trivially_copyable_v<T>, "slot values are copied as bytes");
        void* slot = getSlot(index);
        if (slot == nullptr || getSlotSize(index) != sizeof(T) || isStringSlot(index)) {
            return false;
        }
        std::memcpy(slot, static_cast<const void*>(&value), sizeof(T));
        return true;
    }

    /// Copies the string of slot index into out (a new reference); false when the block
    /// has no such string slot.
    bool readString(std::uint32_t index, qz::string::DynamicString& out) const;
    /// Makes slot index hold value (the old string released, the new one referenced).
    bool writeString(std::uint32_t index, const qz::string::DynamicString& value);

    /// The start of the pointer table, null for an empty block.
    const void* getMemory() const { return m_memory; }
    /// Pointer table plus values, in bytes (the allocation is this rounded up to 16).
    std::uint32_t getSize() const { return m_size; }
    std::uint32_t getSlotCount() const { return m_slotCount; }

private:
    bool isStringSlot(std::uint32_t index) const;

    unsigned char* m_memory = nullptr;
    std::uint32_t m_size = 0;
    std::uint32_t m_slotCount = 0;
    const PropertyDataLayout* m_layout = nullptr;
};

} // namespace qz::engine::base
