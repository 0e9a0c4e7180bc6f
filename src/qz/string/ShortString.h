#pragma once

#include "qz/string/StringConversions.h"
#include "qz/string/TemporaryHeapString.h"

#include <cstdint>
#include <cstring>

namespace qz::string {

/// A text of at most N characters held in the record itself. Appending never allocates:
/// whatever does not fit is cut off.
template <std::uint32_t N>
class ShortString
{
public:
    static constexpr std::uint32_t kCapacity = N;

    ShortString() = default;
    /// The value formatted with "%d" (cut to N characters).
    explicit ShortString(int value) { appendInt(value); }
    /// The value formatted with "%u" (cut to N characters).
    explicit ShortString(unsigned value) { appendUnsigned(value); }
    /// The value with two decimals (cut to N characters).
    explicit ShortString(float value) { appendFloatToFixedString(value); }
    /// constructFromHeapString: the first N characters of the source.
    explicit ShortString(const TemporaryHeapString& source) { appendChars(source.getChars(), source.getLength()); }

    /// Appends a zero-ended text, cut to fit; a null text does nothing.
    void appendText(const char* text)
    {
        if (text)
            appendChars(text, static_cast<std::uint32_t>(strnlen(text, N - m_length)));
    }
    /// Appends `count` characters, cut to fit.
    void appendChars(const char* characters, std::uint32_t count)
    {
        const std::uint32_t room = N - m_length;
        if (count > room)
            count = room;
        if (count == 0)
            return;
        std::memmove(m_characters + m_length, characters, count);
        m_length += count;
        m_characters[m_length] = '\0';
    }
    void appendInt(int value)
    {
        char buffer[12];
        formatInt(value, buffer);
        appendText(buffer);
    }
    void appendUnsigned(unsigned value)
    {
        char buffer[12];
        formatUnsigned(value, buffer);
        appendText(buffer);
    }
    void appendFloatToFixedString(float value)
    {
        char buffer[33];
        formatFloatFixed(value, buffer);
        appendText(buffer);
    }

    /// Drops the first `count` characters (cut to the length).
    void removeFromStart(std::uint32_t count)
    {
        if (count > m_length)
            count = m_length;
        std::memmove(m_characters, m_characters + count, m_length - count + 1);
        m_length -= count;
    }
    /// Drops the last `count` characters (cut to the length).
    void removeFromEnd(std::uint32_t count)
    {
        if (count > m_length)
            count = m_length;
        m_length -= count;
        m_characters[m_length] = '\0';
    }
    void clear()
    {
        m_length = 0;
        m_characters[0] = '\0';
    }

    const char* getChars() const { return m_characters; }
    std::uint32_t getLength() const { return m_length; }
    bool isEmpty() const { return m_length == 0; }

private:
    char m_characters[N + 1] = {};
    std::uint32_t m_length = 0;
};

} // namespace qz::string
