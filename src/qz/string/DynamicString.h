#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace qz::string {

/// The header in front of the characters of every interned string record. The record is
/// one block of length + 6 bytes: this header, the characters and a terminating zero.
struct __attribute__((packed)) StringRecordHeader
{
    /// Number of characters, the terminator not counted.
    std::int16_t length;
    /// 1 once the record is permanent: never counted again, never freed.
    std::uint8_t permanent;
    /// Number of counted handles pointing at the record; meaningless once permanent.
    std::int16_t count;
};
static_assert(sizeof(StringRecordHeader) == 5, "the record header is packed");

/// Reading and writing the header of a record through its character pointer. The
/// permanent flag is read without the string lock, so it is accessed atomically; the
/// count is only touched under the lock.
struct StringRecord
{
    static constexpr std::ptrdiff_t HEADER_SIZE = sizeof(StringRecordHeader);
    static constexpr std::ptrdiff_t LENGTH_OFFSET = -HEADER_SIZE;
    static constexpr std::ptrdiff_t PERMANENT_OFFSET = -HEADER_SIZE + 2;
    static constexpr std::ptrdiff_t COUNT_OFFSET = -HEADER_SIZE + 3;

    static std::int16_t getLength(const char* chars)
    {
        std::int16_t length;
        std::memcpy(&length, chars + LENGTH_OFFSET, sizeof(length));
        return length;
    }

    static bool isPermanent(const char* chars)
    {
        return __atomic_load_n(reinterpret_cast<const std::uint8_t*>(chars + PERMANENT_OFFSET),
                               __ATOMIC_ACQUIRE) != 0;
    }

    static std::int16_t getCount(const char* chars)
    {
        std::int16_t count;
        std::memcpy(&count, chars + COUNT_OFFSET, sizeof(count));
        return count;
    }
};

namespace detail {
/// The shared empty record: length 0, permanent, count 0, terminator. Static, so it stays
/// valid for the whole run, before and after the string table.
extern const char emptyStringRecord[6];

inline const char* emptyChars() noexcept
{
    return emptyStringRecord + StringRecord::HEADER_SIZE;
}

/// Points a handle that holds nothing yet at the counted record of the zero-ended text
/// (null is the empty text). The most common way in, so it goes straight to the store.
void internText(const char*& handle, const char* text);

// The locked halves of assign and release, for records that were not permanent when
// looked at. Both look again under the lock, since a record may become permanent at any
// time.

/// Uncounts handle's record (destroying it at 0) and points handle at the empty record.
void releaseCounted(const char*& handle);
/// Uncounts handle's own record, then points handle at other's and counts it.
void assignCounted(const char*& handle, const char* other);

// The permanent flag only goes from 0 to 1 and a permanent record is never counted
// again, so copying and dropping one needs neither the lock nor the store: these paths
// stay inline in every caller.

/// Drops handle's hold; handle points at the empty record afterwards.
inline void releaseHandle(const char*& handle)
{
    if (StringRecord::isPermanent(handle))
        handle = emptyChars();
    else
        releaseCounted(handle);
}

/// Makes handle hold other's record.
inline void assignHandle(const char*& handle, const char* other)
{
    if (handle == other)
        return;
    if (StringRecord::isPermanent(other))
    {
        if (!StringRecord::isPermanent(handle))
            releaseCounted(handle);
        handle = other;
        return;
    }
    assignCounted(handle, other);
}
} // namespace detail

/// The engine's immutable, interned string. Equal texts share one record, so two
/// DynamicStrings hold the same text exactly when they hold the same character pointer,
/// and equality is a pointer comparison. Records are reference counted under one
/// process-wide lock; permanent records (static names, and any record copied 30000
/// times) are never counted, so copying and dropping them takes no lock.
///
/// A text is at most 32767 characters long; a longer one is cut to its first 32767.
class DynamicString
{
public:
    /// The shared empty string; takes no lock and creates nothing.
    DynamicString() noexcept : m_chars(detail::emptyChars()) {}
    /// Counted record of the zero-ended text (null is the empty string).
    DynamicString(const char* text) : DynamicString() { detail::internText(m_chars, text); }
    /// Counted record of exactly length bytes, zero bytes included.
    DynamicString(const char* chars, std::size_t length);
    /// Record of exactly length bytes, made permanent when permanent is set.
    DynamicString(const char* chars, std::size_t length, bool permanent);
    /// Counted record of the viewed bytes.
    explicit DynamicString(std::string_view text);
    /// The same record as other (counted unless permanent).
    DynamicString(const DynamicString& other) : DynamicString() { detail::assignHandle(m_chars, other.m_chars); }
    /// Takes other's hold without the lock; other becomes empty.
    DynamicString(DynamicString&& other) noexcept : DynamicString() { swap(other); }
    ~DynamicString() { detail::releaseHandle(m_chars); }

    /// Permanent record of the zero-ended text, for class, property and other static names.
    static DynamicString constructStatic(const char* text);
    /// Permanent record of exactly length bytes.
    static DynamicString constructPermanentChars(const char* chars, std::size_t length);
    /// The same record as other, which is made permanent.
    static DynamicString constructPermanentCopy(const DynamicString& other);

    /// Makes this string hold other's record.
    DynamicString& operator=(const DynamicString& other)
    {
        detail::assignHandle(m_chars, other.m_chars);
        return *this;
    }
    DynamicString& operator=(DynamicString&& other) noexcept
    {
        if (this != &other)
        {
            detail::releaseHandle(m_chars);
            swap(other);
        }
        return *this;
    }
    /// Makes this string hold the text's record (assignText).
    DynamicString& operator=(const char* text);

    /// Points this string at the permanent record of text, dropping what it held.
    void initStatic(const char* text);
    /// Drops the hold; the string is empty afterwards.
    void release() { detail::releaseHandle(m_chars); }
    /// Same as release.
    void clear() { release(); }
    /// Marks the record permanent: it stays for the rest of the run and every handle on
    /// it stops counting.
    void makePermanent();
    /// Stores in target a bare pointer to the characters of source's record, which is made
    /// permanent, so the pointer stays valid for the rest of the run.
    static void getPermanentChars(const DynamicString& source, const char*& target);

    void swap(DynamicString& other) noexcept
    {
        const char* chars = m_chars;
        m_chars = other.m_chars;
        other.m_chars = chars;
    }

    /// The zero-terminated characters; the same pointer for every holder of this text.
    const char* getChars() const noexcept { return m_chars; }
    std::int16_t getLength() const noexcept { return StringRecord::getLength(m_chars); }
    bool isEmpty() const noexcept { return getLength() == 0; }
    bool isPermanent() const noexcept { return StringRecord::isPermanent(m_chars); }
    /// The character at index; no bound check.
    char charAt(int index) const noexcept { return m_chars[index]; }
    /// All the bytes of the text, zero bytes included.
    std::string_view toStringView() const noexcept
    {
        return std::string_view(m_chars, static_cast<std::size_t>(getLength()));
    }

    // Against a zero-ended text: bytes compared as unsigned up to the first terminator.
    bool equalsText(const char* text) const;
    bool notEqualsText(const char* text) const { return !equalsText(text); }
    /// Whether this string sorts before text.
    bool lessThanText(const char* text) const;
    bool greaterOrEqualText(const char* text) const { return !lessThanText(text); }

    // Between two strings: order by unsigned bytes up to the first terminator.
    bool lessThan(const DynamicString& other) const;
    bool greaterOrEqual(const DynamicString& other) const { return !lessThan(other); }

    /// Interned records make equality a pointer comparison.
    friend bool operator==(const DynamicString& a, const DynamicString& b) noexcept
    {
        return a.m_chars == b.m_chars;
    }
    friend bool operator!=(const DynamicString& a, const DynamicString& b) noexcept
    {
        return a.m_chars != b.m_chars;
    }
    friend bool operator<(const DynamicString& a, const DynamicString& b) { return a.lessThan(b); }
    friend bool operator>=(const DynamicString& a, const DynamicString& b) { return a.greaterOrEqual(b); }

    friend bool operator==(const DynamicString& a, const char* text) { return a.equalsText(text); }
    friend bool operator!=(const DynamicString& a, const char* text) { return a.notEqualsText(text); }
    friend bool operator<(const DynamicString& a, const char* text) { return a.lessThanText(text); }
    friend bool operator>=(const DynamicString& a, const char* text) { return a.greaterOrEqualText(text); }

private:
    /// The handle: the characters of the record, never null.
    const char* m_chars;
};

static_assert(sizeof(DynamicString) == sizeof(const char*), "a DynamicString is one pointer");

} // namespace qz::string
