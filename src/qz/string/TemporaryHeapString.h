#pragma once

#include <cstdint>

namespace qz::string {

/// Growable, mutable, not interned text, zero-terminated at all times. An empty string owns
/// no memory: it points at one shared zero byte. Appends grow the buffer to
/// max(2 x capacity, needed), and at least 50 characters.
class TemporaryHeapString
{
public:
    /// Empty, on the shared empty buffer.
    TemporaryHeapString() = default;
    /// constructFromText: a copy of the zero-ended text (a null text gives an empty string).
    explicit TemporaryHeapString(const char* text);
    /// constructFromChars: a copy of `count` characters.
    TemporaryHeapString(const char* characters, std::uint32_t count);
    /// constructCopy.
    TemporaryHeapString(const TemporaryHeapString& other);
    TemporaryHeapString(TemporaryHeapString&& other) noexcept;
    TemporaryHeapString& operator=(const TemporaryHeapString& other);
    TemporaryHeapString& operator=(TemporaryHeapString&& other) noexcept;
    ~TemporaryHeapString();

    /// Frees the buffer and returns to the shared empty buffer.
    void freeBuffer();
    /// Reallocates to exactly `count` characters and makes that the length; 0 frees the buffer.
    /// The first characters are kept; characters the old buffer did not hold read as zero.
    void resizeBuffer(std::uint32_t count);
    /// Same as resizeBuffer.
    void resize(std::uint32_t count) { resizeBuffer(count); }

    void appendChars(const char* characters, std::uint32_t count);
    /// Appends a zero-ended text; a null text appends nothing.
    void appendText(const char* text);
    void appendChar(char character) { appendChars(&character, 1); }
    /// Appends another string; appending a string to itself appends a copy.
    void appendString(const TemporaryHeapString& other);
    TemporaryHeapString& operator+=(const TemporaryHeapString& other)
    {
        appendString(other);
        return *this;
    }
    /// Replaces the text by a copy of the other's.
    void assign(const TemporaryHeapString& other);
    /// A copy of `first` with `second` appended.
    static TemporaryHeapString concatenate(const TemporaryHeapString& first, const TemporaryHeapString& second);

    /// Inserts `count` characters at `position` (at or after the end: appends); the buffer is
    /// sized exactly, without doubling.
    void insertChars(std::uint32_t position, const char* characters, std::uint32_t count);
    /// Removes up to `count` characters at `position`; nothing when position is at or after the end.
    void erase(std::uint32_t position, std::uint32_t count);
    /// Drops the first `count` characters (at most the length).
    void removeFromStart(std::uint32_t count);
    /// Drops the last `count` characters (at most the length).
    void removeFromEnd(std::uint32_t count);

    /// Reallocates to `capacity` characters, never below the length.
    void setCapacity(std::uint32_t capacity);
    /// Reallocates to exactly the length (to the shared empty buffer when empty).
    void shrinkToFit();
    /// Makes the text `count` copies of `character`.
    void fill(std::uint32_t count, char character);

    const char* getChars() const { return m_characters; }
    /// Writable characters, e.g. after resize; on an empty string only the terminator is there.
    char* getChars() { return m_characters; }
    std::uint32_t getLength() const { return m_length; }
    bool isEmpty() const { return m_length == 0; }
    std::uint32_t getCapacity() const { return m_capacity; }
    /// The character at `index`; the terminator (0) at or after the end.
    char charAt(std::uint32_t index) const { return index < m_length ? m_characters[index] : '\0'; }
    /// The one zero byte every empty string points at.
    static const char* getEmptyBuffer() { return s_emptyBuffer; }

    /// True when the first length characters equal the given ones, zero bytes included
    /// ("a\0b" does not equal "a\0c"); a given text that ends before differs.
    bool equalsChars(const char* characters) const;
    bool equals(const TemporaryHeapString& other) const;
    bool notEquals(const TemporaryHeapString& other) const { return !equals(other); }
    bool equalsText(const char* text) const;
    bool notEqualsText(const char* text) const { return !equalsText(text); }
    /// Order by unsigned bytes up to the first terminator.
    bool lessThan(const TemporaryHeapString& other) const;
    bool lessThan(const char* text) const;
    bool greaterOrEqual(const TemporaryHeapString& other) const { return !lessThan(other); }
    bool greaterOrEqual(const char* text) const { return !lessThan(text); }

    bool operator==(const TemporaryHeapString& other) const { return equals(other); }
    bool operator==(const char* text) const { return equalsText(text); }
    bool operator<(const TemporaryHeapString& other) const { return lessThan(other); }

private:
    bool ownsBuffer() const { return m_characters != s_emptyBuffer; }
    /// Reallocates the buffer to hold `capacity` characters and a terminator.
    void reallocate(std::uint32_t capacity);
    /// Grows by the append rule so that `needed` characters fit.
    void growFor(std::uint64_t needed);
    /// Length 0, keeping the buffer.
    void clearText();

    static char s_emptyBuffer[1];

    char* m_characters = s_emptyBuffer;
    std::uint32_t m_capacity = 0;
    std::uint32_t m_length = 0;
};

} // namespace qz::string
