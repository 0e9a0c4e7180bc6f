#pragma once

#include "qz/container/Vector.h"
#include "qz/string/ShortString.h"
#include "qz/string/StringConversions.h"
#include "qz/string/TemporaryHeapString.h"

#include <cstdint>
#include <cstring>

namespace qz::string {

/// A text kept inline while it has at most M characters and in a heap buffer above that.
/// Where the text is follows from the total length alone: at most M means inline (and the
/// heap part is empty), more means heap.
template <std::uint32_t M>
class InlineHeapString
{
public:
    static constexpr std::uint32_t kInlineCapacity = M;

    InlineHeapString() = default;
    explicit InlineHeapString(const char* text) { appendText(text); }
    InlineHeapString(const char* characters, std::uint32_t count) { appendChars(characters, count); }

    /// Appends, moving an inline text into the heap first when the result no longer fits inline.
    void appendChars(const char* characters, std::uint32_t count)
    {
        if (count == 0)
            return;
        const std::uint64_t total = std::uint64_t(m_totalLength) + count;
        if (total <= M)
        {
            m_inline.appendChars(characters, count);
        }
        else
        {
            const bool wasInline = isInline();
            if (wasInline)
                m_heap.appendChars(m_inline.getChars(), m_inline.getLength());
            m_heap.appendChars(characters, count);
            // Cleared only now: the appended characters may have come from the inline text.
            if (wasInline)
                m_inline.clear();
        }
        m_totalLength = static_cast<std::uint32_t>(total);
    }
    /// Appends a zero-ended text; a null text appends nothing.
    void appendText(const char* text)
    {
        if (text)
            appendChars(text, static_cast<std::uint32_t>(std::strlen(text)));
    }
    void appendChar(char character) { appendChars(&character, 1); }

    const char* getChars() const { return isInline() ? m_inline.getChars() : m_heap.getChars(); }
    std::uint32_t getLength() const { return m_totalLength; }
    bool isEmpty() const { return m_totalLength == 0; }
    /// True while the text is held inline.
    bool isInline() const { return m_totalLength <= M; }
    /// Same length and same bytes.
    bool equalsChars(const char* characters, std::uint32_t count) const
    {
        return count == m_totalLength && (count == 0 || std::memcmp(getChars(), characters, count) == 0);
    }
    /// The address of character `index` (of the terminator at or after the end).
    const char* charPointer(std::uint32_t index) const
    {
        return getChars() + (index < m_totalLength ? index : m_totalLength);
    }

    /// Drops the first `count` characters (cut to the length); a heap text may move inline.
    void removeFromStart(std::uint32_t count)
    {
        if (count > m_totalLength)
            count = m_totalLength;
        if (isInline())
            m_inline.removeFromStart(count);
        else
            m_heap.removeFromStart(count);
        shortenBy(count);
    }
    /// Drops the last `count` characters (cut to the length); a heap text may move inline.
    void removeFromEnd(std::uint32_t count)
    {
        if (count > m_totalLength)
            count = m_totalLength;
        if (isInline())
            m_inline.removeFromEnd(count);
        else
            m_heap.removeFromEnd(count);
        shortenBy(count);
    }

    /// Removes leading characters that occur in `set`.
    void trimLeft(const qz::container::Vector<char>& set)
    {
        const char* text = getChars();
        std::uint32_t count = 0;
        while (count < m_totalLength && contains(set, text[count]))
            ++count;
        removeFromStart(count);
    }
    /// Removes trailing characters that occur in `set`.
    void trimRight(const qz::container::Vector<char>& set)
    {
        const char* text = getChars();
        std::uint32_t count = 0;
        while (count < m_totalLength && contains(set, text[m_totalLength - 1 - count]))
            ++count;
        removeFromEnd(count);
    }
    /// Removes leading and trailing space, tab, carriage return and line feed.
    void trimWhitespace()
    {
        const qz::container::Vector<char>& set = whitespace();
        trimLeft(set);
        trimRight(set);
    }

    // The parsers of StringConversions.h on the text, wherever it is held.
    bool stringToBoolStrict(bool& value) const { return qz::string::stringToBoolStrict(getChars(), value); }
    bool stringToBool(bool& value) const { return qz::string::stringToBool(getChars(), value); }
    bool stringToBoolLoose(bool& value) const { return qz::string::stringToBoolLoose(getChars(), value); }
    bool stringToShort(short& value) const { return qz::string::stringToShort(getChars(), value); }
    bool stringToInt(int& value) const { return qz::string::stringToInt(getChars(), value); }
    bool stringToUnsigned(unsigned& value) const { return qz::string::stringToUnsigned(getChars(), value); }
    bool stringToUnsignedShort(unsigned short& value) const { return qz::string::stringToUnsignedShort(getChars(), value); }
    bool stringToHex(unsigned& value) const { return qz::string::stringToHex(getChars(), value); }
    bool stringToFloat(float& value) const { return qz::string::stringToFloat(getChars(), value); }
    bool stringToDouble(double& value) const { return qz::string::stringToDouble(getChars(), value); }
    bool stringToNonIntegerFloat(float& value) const { return qz::string::stringToNonIntegerFloat(getChars(), value); }
    bool stringToIntLoose(int& value) const { return qz::string::stringToIntLoose(getChars(), value); }
    bool stringToHexLoose(unsigned& value) const { return qz::string::stringToHexLoose(getChars(), value); }
    bool stringToFloatLoose(float& value) const { return qz::string::stringToFloatLoose(getChars(), value); }

private:
    static bool contains(const qz::container::Vector<char>& set, char character)
    {
        for (const char member : set)
            if (member == character)
                return true;
        return false;
    }

    static const qz::container::Vector<char>& whitespace()
    {
        static const qz::container::Vector<char> set = [] {
            qz::container::Vector<char> characters;
            for (const char c : {' ', '\t', '\r', '\n'})
                characters.pushBack(c);
            return characters;
        }();
        return set;
    }

    void shortenBy(std::uint32_t count)
    {
        const bool wasInHeap = !isInline();
        m_totalLength -= count;
        if (wasInHeap && isInline())
            moveInline();
    }

    /// Copies the heap text (at most M characters) inline and frees the heap buffer.
    void moveInline()
    {
        m_inline.clear();
        const std::uint32_t length = m_heap.getLength();
        m_inline.appendChars(m_heap.getChars(), length < M ? length : M);
        m_heap.freeBuffer();
    }

    TemporaryHeapString m_heap;
    ShortString<M> m_inline;
    std::uint32_t m_totalLength = 0;
};

} // namespace qz::string
