#include "qz/string/StringArena.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace qz::string {

namespace {

// Upper bounds (exclusive) of the size classes that follow the exact-length lists.
constexpr std::size_t SIZE_CLASS_BOUNDS[] = {512, 1024, 2048, 0x8FFFFFFF};

} // namespace

StringArena::StringArena(std::size_t capacity, bool reuseEnabled)
    : m_data(new char[capacity + 1]()),
      m_used(1),
      m_capacity(capacity),
      m_end(m_data + capacity),
      m_reuseEnabled(reuseEnabled)
{
    const std::size_t reserved = std::max<std::size_t>(4, capacity / 132000);
    for (auto& list : m_freeLists)
        list.reserve(reserved);
}

StringArena::~StringArena()
{
    delete[] m_data;
}

int StringArena::freeListIndexFor(std::size_t length)
{
    if (length < EXACT_LENGTH_LISTS)
        return static_cast<int>(length);
    for (int i = 0; i < 4; ++i)
    {
        if (length < SIZE_CLASS_BOUNDS[i])
            return EXACT_LENGTH_LISTS + i;
    }
    return -1;
}

bool StringArena::contains(const void* pointer) const
{
    const char* p = static_cast<const char*>(pointer);
    return p >= m_data && p <= m_end;
}

bool StringArena::takeFreeSlot(std::size_t length, std::uint32_t& offset)
{
    if (length < EXACT_LENGTH_LISTS)
    {
        auto& list = m_freeLists[length];
        if (list.empty())
            return false;
        offset = list.back().offset;
        list.pop_back();
        return true;
    }
    // A longer text only fits a slot of exactly its length; the search walks the size
    // classes upwards and stops at the first empty one.
    for (int index = freeListIndexFor(length); index >= 0 && index < FREE_LIST_COUNT; ++index)
    {
        auto& list = m_freeLists[index];
        if (list.empty())
            return false;
        for (auto it = list.begin(); it != list.end(); ++it)
        {
            if (it->length == length)
            {
                offset = it->offset;
                list.erase(it);
                return true;
            }
        }
    }
    return false;
}

bool StringArena::grow()
{
    // Offsets in the free lists are 32-bit, so the buffer never grows past their range.
    if (m_capacity > std::numeric_limits<std::uint32_t>::max() / 2)
        return false;
    const std::size_t newCapacity = m_capacity * 2;
    char* newData = new char[newCapacity + 1];
    std::memcpy(newData, m_data, m_capacity + 1);
    std::memset(newData + m_capacity + 1, 0, newCapacity - m_capacity);
    char* oldData = m_data;
    m_relocationListener->onRelocate(oldData, newData);
    delete[] oldData;
    m_data = newData;
    m_capacity = newCapacity;
    m_end = m_data + m_capacity;
    m_relocationListener->onRelocated();
    return true;
}

const char* StringArena::allocate(const char* text)
{
    const std::size_t length = std::strlen(text);
    if (length == 0)
        return m_data;
    if (length >= m_capacity)
        return nullptr;

    if (m_reuseEnabled)
    {
        std::uint32_t offset = 0;
        if (takeFreeSlot(length, offset))
        {
            std::memcpy(m_data + offset, text, length + 1);
            return m_data + offset;
        }
    }

    if (m_used + length + 1 >= m_capacity)
    {
        // The text is shorter than the capacity, so one doubling always makes room. A
        // text that is itself in this arena moves with the buffer.
        const bool fromInside = contains(text);
        const std::size_t sourceOffset = fromInside ? static_cast<std::size_t>(text - m_data) : 0;
        if (m_relocationListener == nullptr || !grow())
            return nullptr;
        if (fromInside)
            text = m_data + sourceOffset;
    }
    char* target = m_data + m_used;
    std::memcpy(target, text, length + 1);
    m_used += length + 1;
    return target;
}

void StringArena::free(const char* text)
{
    if (text == m_data || !contains(text))
        return;
    char* target = m_data + (text - m_data);
    const std::size_t length = std::strlen(target);
    if (m_reuseEnabled && length > 0)
    {
        const int index = freeListIndexFor(length);
        if (index >= 0 && m_freeLists[index].size() < MAX_FREE_LIST_ENTRIES)
        {
            m_freeLists[index].push_back(
                {static_cast<std::uint32_t>(length), static_cast<std::uint32_t>(target - m_data)});
        }
    }
    std::memset(target, 0, length);
}

void StringArena::reset()
{
    std::memset(m_data, 0, m_used);
    for (auto& list : m_freeLists)
        list.clear();
    m_used = 1;
}

} // namespace qz::string
