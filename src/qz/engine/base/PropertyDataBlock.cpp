#include "qz/engine/base/PropertyDataBlock.h"

#include "qz/container/util/BlockMemory.h"
#include "qz/engine/base/PropertyDataLayout.h"
#include "qz/string/DynamicString.h"

#include <utility>

namespace qz::engine::base {

namespace {

// A string slot holds the character pointer of a DynamicString, possibly at an unaligned
// address; it is moved in and out by bytes and counted through the string's handle
// operations.
const char* loadHandle(const void* slot)
{
    const char* handle = nullptr;
    std::memcpy(static_cast<void*>(&handle), slot, sizeof(handle));
    return handle;
}

void storeHandle(void* slot, const char* handle)
{
    std::memcpy(slot, static_cast<const void*>(&handle), sizeof(handle));
}

} // namespace

static_assert(sizeof(qz::string::DynamicString) == sizeof(const char*), "a string slot holds one handle");

PropertyDataBlock::PropertyDataBlock(PropertyDataBlock&& other) noexcept
    : m_memory(std::exchange(other.m_memory, nullptr)),
      m_size(std::exchange(other.m_size, 0u)),
      m_slotCount(std::exchange(other.m_slotCount, 0u)),
      m_layout(std::exchange(other.m_layout, nullptr))
{
}

PropertyDataBlock& PropertyDataBlock::operator=(PropertyDataBlock&& other) noexcept
{
    if (this != &other) {
        destroy();
        m_memory = std::exchange(other.m_memory, nullptr);
        m_size = std::exchange(other.m_size, 0u);
        m_slotCount = std::exchange(other.m_slotCount, 0u);
        m_layout = std::exchange(other.m_layout, nullptr);
    }
    return *this;
}

bool PropertyDataBlock::create(const PropertyDataLayout& layout)
{
    destroy();
    const std::uint32_t count = layout.getSlotCount();
    if (count == 0) {
        return true;
    }
    const std::uint32_t tableSize = layout.getPointerTableSize();
    const std::uint32_t size = tableSize + layout.getTotalSize();
    auto* memory = static_cast<unsigned char*>(qz::container::util::allocateBlock(size));
    if (memory == nullptr) {
        return false;
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        const PropertySlotEntry& entry = layout.getEntry(i);
        unsigned char* value = memory + tableSize + entry.offset;
        std::memcpy(memory + static_cast<std::size_t>(i) * sizeof(void*), static_cast<const void*>(&value),
                    sizeof(value));
        if (entry.kind == PropertySlotKind::DynamicString && entry.size == sizeof(const char*)) {
            // The block holds its own reference to the default string.
            const char* handle = qz::string::detail::emptyChars();
            qz::string::detail::assignHandle(handle, loadHandle(entry.defaultValue));
            storeHandle(value, handle);
        } else if (entry.size > 0) {
            std::memcpy(value, entry.defaultValue, entry.size);
        }
    }
    m_memory = memory;
    m_size = size;
    m_slotCount = count;
    m_layout = &layout;
    return true;
}

void PropertyDataBlock::destroy()
{
    if (m_memory != nullptr) {
        for (std::uint32_t i = 0; i < m_slotCount; ++i) {
            if (isStringSlot(i)) {
                void* slot = getSlot(i);
                const char* handle = loadHandle(slot);
                qz::string::detail::releaseHandle(handle);
                storeHandle(slot, handle);
            }
        }
        qz::container::util::freeBlock(m_memory);
    }
    m_memory = nullptr;
    m_size = 0;
    m_slotCount = 0;
    m_layout = nullptr;
}

void* PropertyDataBlock::getSlot(std::uint32_t index)
{
    return const_cast<void*>(static_cast<const PropertyDataBlock*>(this)->getSlot(index));
}

const void* PropertyDataBlock::getSlot(std::uint32_t index) const
{
    if (index >= m_slotCount) {
        return nullptr;
    }
    unsigned char* value = nullptr;
    std::memcpy(static_cast<void*>(&value), m_memory + static_cast<std::size_t>(index) * sizeof(void*),
                sizeof(value));
    return value;
}

std::uint32_t PropertyDataBlock::getSlotSize(std::uint32_t index) const
{
    // The layout only grows, but a class record that is reset drops its slots: never read
    // an entry the layout no longer has.
    if (index >= m_slotCount || m_layout == nullptr || index >= m_layout->getSlotCount()) {
        return 0;
    }
    return m_layout->getEntry(index).size;
}

bool PropertyDataBlock::isStringSlot(std::uint32_t index) const
{
    if (index >= m_slotCount || m_layout == nullptr || index >= m_layout->getSlotCount()) {
        return false;
    }
    const PropertySlotEntry& entry = m_layout->getEntry(index);
    return entry.kind == PropertySlotKind::DynamicString && entry.size == sizeof(const char*);
}

bool PropertyDataBlock::readString(std::uint32_t index, qz::string::DynamicString& out) const
{
    if (!isStringSlot(index)) {
        return false;
    }
    const char* handle = loadHandle(getSlot(index));
    // Copying through a string object keeps the count right whether or not the record is
    // permanent.
    const char* copy = qz::string::detail::emptyChars();
    qz::string::detail::assignHandle(copy, handle);
    qz::string::DynamicString result;
    storeHandle(&result, copy);
    out = std::move(result);
    return true;
}

bool PropertyDataBlock::writeString(std::uint32_t index, const qz::string::DynamicString& value)
{
    if (!isStringSlot(index)) {
        return false;
    }
    void* slot = getSlot(index);
    const char* handle = loadHandle(slot);
    qz::string::detail::assignHandle(handle, value.getChars());
    storeHandle(slot, handle);
    return true;
}

} // namespace qz::engine::base
