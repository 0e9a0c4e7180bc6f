#include "qz/string/TemporaryHeapString.h"

#include <cstdlib>
#include <cstring>
#include <limits>

namespace qz::string {

namespace {

constexpr std::uint32_t kMinimumCapacity = 50;
// The buffer holds capacity + 1 bytes, so the capacity stays one below the 32-bit limit.
constexpr std::uint64_t kMaximumCapacity = std::numeric_limits<std::uint32_t>::max() - 1;

std::uint32_t checkedLength(std::uint64_t length)
{
    // Like running out of memory, a text beyond the 32-bit lengths cannot go on.
    if (length > kMaximumCapacity)
        std::abort();
    return static_cast<std::uint32_t>(length);
}

/// Whether `pointer` lies in the buffer of `capacity` characters and its terminator: compared
/// as addresses, since the pointer may belong to another object altogether.
bool pointsInto(const char* pointer, const char* buffer, std::uint32_t capacity)
{
    const auto address = reinterpret_cast<std::uintptr_t>(pointer);
    const auto start = reinterpret_cast<std::uintptr_t>(buffer);
    return address >= start && address <= start + capacity;
}

} // namespace

char TemporaryHeapString::s_emptyBuffer[1] = {0};

TemporaryHeapString::TemporaryHeapString(const char* text)
    : TemporaryHeapString(text, text ? checkedLength(std::strlen(text)) : 0)
{
}

TemporaryHeapString::TemporaryHeapString(const char* characters, std::uint32_t count)
{
    if (count == 0)
        return;
    reallocate(count > kMinimumCapacity ? count : kMinimumCapacity);
    std::memcpy(m_characters, characters, count);
    m_length = count;
    m_characters[m_length] = '\0';
}

TemporaryHeapString::TemporaryHeapString(const TemporaryHeapString& other)
    : TemporaryHeapString(other.m_characters, other.m_length)
{
}

TemporaryHeapString::TemporaryHeapString(TemporaryHeapString&& other) noexcept
    : m_characters(other.m_characters)
    , m_capacity(other.m_capacity)
    , m_length(other.m_length)
{
    other.m_characters = s_emptyBuffer;
    other.m_capacity = 0;
    other.m_length = 0;
}

TemporaryHeapString& TemporaryHeapString::operator=(const TemporaryHeapString& other)
{
    assign(other);
    return *this;
}

TemporaryHeapString& TemporaryHeapString::operator=(TemporaryHeapString&& other) noexcept
{
    if (this != &other)
    {
        freeBuffer();
        m_characters = other.m_characters;
        m_capacity = other.m_capacity;
        m_length = other.m_length;
        other.m_characters = s_emptyBuffer;
        other.m_capacity = 0;
        other.m_length = 0;
    }
    return *this;
}

TemporaryHeapString::~TemporaryHeapString()
{
    if (ownsBuffer())
        std::free(m_characters);
}

void TemporaryHeapString::freeBuffer()
{
    if (ownsBuffer())
        std::free(m_characters);
    m_characters = s_emptyBuffer;
    m_capacity = 0;
    m_length = 0;
}

void TemporaryHeapString::reallocate(std::uint32_t capacity)
{
    char* characters;
    if (ownsBuffer())
    {
        characters = static_cast<char*>(std::realloc(m_characters, std::size_t(capacity) + 1));
    }
    else
    {
        characters = static_cast<char*>(std::malloc(std::size_t(capacity) + 1));
        if (characters)
            characters[0] = '\0';
    }
    if (!characters)
        std::abort();
    m_characters = characters;
    m_capacity = capacity;
}

void TemporaryHeapString::growFor(std::uint64_t needed)
{
    std::uint64_t capacity = 2 * std::uint64_t(m_capacity);
    if (capacity < needed)
        capacity = needed;
    if (capacity < kMinimumCapacity)
        capacity = kMinimumCapacity;
    if (capacity > kMaximumCapacity)
        capacity = checkedLength(needed);
    reallocate(static_cast<std::uint32_t>(capacity));
}

void TemporaryHeapString::clearText()
{
    m_length = 0;
    if (ownsBuffer())
        m_characters[0] = '\0';
}

void TemporaryHeapString::resizeBuffer(std::uint32_t count)
{
    if (count == 0)
    {
        freeBuffer();
        return;
    }
    checkedLength(count);
    const std::size_t heldBytes = ownsBuffer() ? std::size_t(m_capacity) + 1 : 0;
    if (count != m_capacity || !ownsBuffer())
        reallocate(count);
    // Bytes the old buffer never held would be left over heap contents: they read as zero.
    if (std::size_t(count) + 1 > heldBytes)
        std::memset(m_characters + heldBytes, 0, std::size_t(count) + 1 - heldBytes);
    m_length = count;
    m_characters[count] = '\0';
}

void TemporaryHeapString::appendChars(const char* characters, std::uint32_t count)
{
    if (count == 0)
        return;
    const std::uint64_t needed = std::uint64_t(m_length) + count;
    if (needed > m_capacity)
    {
        // The characters may be part of this string: find them again in the new buffer.
        const bool inside = ownsBuffer() && pointsInto(characters, m_characters, m_capacity);
        const std::size_t offset = inside ? std::size_t(characters - m_characters) : 0;
        growFor(needed);
        if (inside)
            characters = m_characters + offset;
    }
    std::memmove(m_characters + m_length, characters, count);
    m_length = static_cast<std::uint32_t>(needed);
    m_characters[m_length] = '\0';
}

void TemporaryHeapString::appendText(const char* text)
{
    if (text)
        appendChars(text, checkedLength(std::strlen(text)));
}

void TemporaryHeapString::appendString(const TemporaryHeapString& other)
{
    if (other.m_characters == m_characters && ownsBuffer())
    {
        // Appending to itself: growing would free the characters being read.
        const TemporaryHeapString copy(other);
        appendChars(copy.m_characters, copy.m_length);
        return;
    }
    appendChars(other.m_characters, other.m_length);
}

void TemporaryHeapString::assign(const TemporaryHeapString& other)
{
    if (other.m_characters == m_characters)
        return;
    clearText();
    appendChars(other.m_characters, other.m_length);
}

TemporaryHeapString TemporaryHeapString::concatenate(const TemporaryHeapString& first, const TemporaryHeapString& second)
{
    TemporaryHeapString result(first);
    result.appendString(second);
    return result;
}

void TemporaryHeapString::insertChars(std::uint32_t position, const char* characters, std::uint32_t count)
{
    if (position >= m_length)
    {
        appendChars(characters, count);
        return;
    }
    if (count == 0)
        return;
    if (pointsInto(characters, m_characters, m_capacity))
    {
        // Inserting part of this string: the source moves with the resize and the shift.
        const TemporaryHeapString copy(characters, count);
        insertChars(position, copy.m_characters, count);
        return;
    }
    const std::uint32_t oldLength = m_length;
    resizeBuffer(checkedLength(std::uint64_t(m_length) + count));
    std::memmove(m_characters + position + count, m_characters + position, oldLength - position);
    std::memcpy(m_characters + position, characters, count);
}

void TemporaryHeapString::erase(std::uint32_t position, std::uint32_t count)
{
    if (position >= m_length)
        return;
    if (count > m_length - position)
        count = m_length - position;
    // The terminator moves down with the tail.
    std::memmove(m_characters + position, m_characters + position + count, m_length - position - count + 1);
    m_length -= count;
}

void TemporaryHeapString::removeFromStart(std::uint32_t count)
{
    erase(0, count);
}

void TemporaryHeapString::removeFromEnd(std::uint32_t count)
{
    if (count > m_length)
        count = m_length;
    if (count == 0)
        return;
    m_length -= count;
    m_characters[m_length] = '\0';
}

void TemporaryHeapString::setCapacity(std::uint32_t capacity)
{
    if (capacity == m_capacity)
        return;
    const std::uint32_t target = capacity > m_capacity || capacity >= m_length ? capacity : m_length;
    if (target == 0)
    {
        freeBuffer();
        return;
    }
    if (target != m_capacity)
        reallocate(checkedLength(target));
}

void TemporaryHeapString::shrinkToFit()
{
    if (m_capacity <= m_length)
        return;
    if (m_length == 0)
        freeBuffer();
    else
        reallocate(m_length);
}

void TemporaryHeapString::fill(std::uint32_t count, char character)
{
    resizeBuffer(count);
    if (count)
        std::memset(m_characters, character, count);
}

bool TemporaryHeapString::equalsChars(const char* characters) const
{
    if (!characters)
        return m_length == 0;
    // Every one of the length characters counts, zero bytes included; the first difference
    // ends the comparison, so a given text that ends early is not read past its end.
    for (std::uint32_t i = 0; i < m_length; ++i)
    {
        if (m_characters[i] != characters[i])
            return false;
    }
    return true;
}

bool TemporaryHeapString::equals(const TemporaryHeapString& other) const
{
    return m_length == other.m_length && std::memcmp(m_characters, other.m_characters, m_length) == 0;
}

bool TemporaryHeapString::equalsText(const char* text) const
{
    if (!text)
        return m_length == 0;
    return std::strlen(text) == m_length && std::memcmp(m_characters, text, m_length) == 0;
}

bool TemporaryHeapString::lessThan(const TemporaryHeapString& other) const
{
    return std::strcmp(m_characters, other.m_characters) < 0;
}

bool TemporaryHeapString::lessThan(const char* text) const
{
    return std::strcmp(m_characters, text ? text : "") < 0;
}

} // namespace qz::string
