#include "qz/string/UtfConversions.h"

#include "qz/string/TemporaryHeapString.h"

#include <cstring>

namespace qz::string {

namespace {

bool isSurrogate(std::uint32_t value)
{
    return value >= utfHighSurrogateFirst() && value <= utfLowSurrogateLast();
}

bool isHighSurrogate(std::uint32_t value)
{
    return value >= utfHighSurrogateFirst() && value <= utfHighSurrogateLast();
}

bool isLowSurrogate(std::uint32_t value)
{
    return value >= utfLowSurrogateFirst() && value <= utfLowSurrogateLast();
}

bool isContinuation(std::uint8_t byte)
{
    return (byte & 0xC0) == 0x80;
}

void appendReplacementAsUtf8(TemporaryHeapString& out)
{
    out.appendChar(static_cast<char>(0xEF));
    out.appendChar(static_cast<char>(0xBF));
    out.appendChar(static_cast<char>(0xBD));
}

template <class Count>
bool utf16ToUtf8(const std::uint16_t* units, Count count, TemporaryHeapString& out)
{
    bool clean = true;
    for (Count i = 0; i < count;)
    {
        const std::uint16_t second = i + 1 < count ? units[i + 1] : 0;
        std::uint32_t codePoint = 0;
        const int used = decodeUtf16(units[i], second, codePoint);
        if (used < 0)
        {
            // Only the bad unit is dropped: what follows a lone high surrogate is converted by itself.
            appendReplacementAsUtf8(out);
            clean = false;
            ++i;
            continue;
        }
        appendCodePointAsUtf8(codePoint, out);
        i += Count(used);
    }
    return clean;
}

template <class Count>
bool utf8ToUtf16(const std::uint8_t* bytes, Count count, qz::container::Vector<std::uint16_t>& wide)
{
    if (count == 0)
        return true;
    const std::uint64_t wanted = std::uint64_t(wide.size()) + std::uint64_t(count) + 1;
    if (wanted <= qz::container::Vector<std::uint16_t>::maxCapacity)
        wide.reserve(static_cast<std::uint32_t>(wanted));
    bool clean = true;
    for (Count i = 0; i < count;)
    {
        const int length = utf8SequenceLength(bytes[i]);
        if (length < 0)
        {
            appendCodePointAsUtf16(utfReplacementCharacter(), wide);
            clean = false;
            ++i;
            continue;
        }
        const Count left = count - i;
        const Count available = Count(length) < left ? Count(length) : left;
        Count valid = 1;
        while (valid < available && isContinuation(bytes[i + valid]))
            ++valid;
        if (valid < available)
        {
            // The sequence breaks off early: the byte that broke it may start something of
            // its own (an ASCII '.' or '/' among them), so it is read again, never swallowed.
            appendCodePointAsUtf16(utfReplacementCharacter(), wide);
            clean = false;
            i += valid;
            continue;
        }
        if (available < Count(length))
        {
            appendCodePointAsUtf16(utfReplacementCharacter(), wide);
            return false;
        }
        std::uint8_t sequence[4] = {bytes[i], 0, 0, 0};
        for (int k = 1; k < length; ++k)
            sequence[k] = bytes[i + Count(k)];
        std::uint32_t codePoint = 0;
        if (decodeUtf8(sequence[0], sequence[1], sequence[2], sequence[3], codePoint) < 0)
            clean = false;
        appendCodePointAsUtf16(codePoint, wide);
        i += Count(length);
    }
    return clean;
}

} // namespace

int decodeUtf16(std::uint16_t first, std::uint16_t second, std::uint32_t& codePoint)
{
    if (!isSurrogate(first))
    {
        codePoint = first;
        return 1;
    }
    codePoint = utfReplacementCharacter();
    if (isLowSurrogate(first))
        return utfErrorInvalid();
    if (!isLowSurrogate(second))
        return utfErrorMalformed();
    codePoint = 0x10000 + (std::uint32_t(first) - utfHighSurrogateFirst()) * 0x400 + (std::uint32_t(second) - utfLowSurrogateFirst());
    return 2;
}

int encodeUtf16(std::uint32_t codePoint, std::uint16_t& first, std::uint16_t& second)
{
    second = 0;
    if (codePoint > 0xFFFF && codePoint <= utfMaxCodePoint())
    {
        const std::uint32_t value = codePoint - 0x10000;
        first = static_cast<std::uint16_t>(utfHighSurrogateFirst() + (value >> 10));
        second = static_cast<std::uint16_t>(utfLowSurrogateFirst() + (value & 0x3FF));
        return 2;
    }
    if (codePoint <= 0xFFFF && !isSurrogate(codePoint))
    {
        first = static_cast<std::uint16_t>(codePoint);
        return 1;
    }
    first = static_cast<std::uint16_t>(utfReplacementCharacter());
    return utfErrorInvalid();
}

int encodeUtf8(std::uint32_t codePoint, std::uint8_t (&bytes)[4])
{
    // An encoded surrogate is not UTF-8: the decoder would refuse what the encoder wrote.
    if (codePoint > utfMaxCodePoint() || isSurrogate(codePoint))
        codePoint = utfReplacementCharacter();
    if (codePoint < 0x80)
    {
        bytes[0] = static_cast<std::uint8_t>(codePoint);
        return 1;
    }
    if (codePoint < 0x800)
    {
        bytes[0] = static_cast<std::uint8_t>(0xC0 | (codePoint >> 6));
        bytes[1] = static_cast<std::uint8_t>(0x80 | (codePoint & 0x3F));
        return 2;
    }
    if (codePoint <= 0xFFFF)
    {
        bytes[0] = static_cast<std::uint8_t>(0xE0 | (codePoint >> 12));
        bytes[1] = static_cast<std::uint8_t>(0x80 | ((codePoint >> 6) & 0x3F));
        bytes[2] = static_cast<std::uint8_t>(0x80 | (codePoint & 0x3F));
        return 3;
    }
    bytes[0] = static_cast<std::uint8_t>(0xF0 | (codePoint >> 18));
    bytes[1] = static_cast<std::uint8_t>(0x80 | ((codePoint >> 12) & 0x3F));
    bytes[2] = static_cast<std::uint8_t>(0x80 | ((codePoint >> 6) & 0x3F));
    bytes[3] = static_cast<std::uint8_t>(0x80 | (codePoint & 0x3F));
    return 4;
}

int decodeUtf8(std::uint8_t lead, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3, std::uint32_t& codePoint)
{
    static constexpr std::uint32_t kOffsets[4] = {0, 0x3080, 0xE2080, 0x3C82080};
    // The smallest value each length may carry; anything below is an overlong form
    // (C0 AE would otherwise read as '.', C0 AF as '/').
    static constexpr std::uint32_t kSmallest[4] = {0, 0x80, 0x800, 0x10000};

    codePoint = utfReplacementCharacter();
    const int length = utf8SequenceLength(lead);
    if (length < 0)
        return utfErrorMalformed();
    const std::uint8_t bytes[4] = {lead, b1, b2, b3};
    std::uint32_t value = 0;
    for (int k = 0; k < length; ++k)
    {
        if (k > 0 && !isContinuation(bytes[k]))
            return utfErrorInvalid();
        value = (value << 6) + bytes[k];
    }
    value -= kOffsets[length - 1];
    if (value > utfMaxCodePoint() || isSurrogate(value) || value < kSmallest[length - 1])
        return utfErrorInvalid();
    codePoint = value;
    return length;
}

bool appendCodePointAsUtf8(std::uint32_t codePoint, TemporaryHeapString& out)
{
    std::uint8_t bytes[4];
    const int count = encodeUtf8(codePoint, bytes);
    for (int k = 0; k < count; ++k)
        out.appendChar(static_cast<char>(bytes[k]));
    return count > 0 && codePoint <= utfMaxCodePoint() && !isSurrogate(codePoint);
}

bool appendUtf16AsUtf8(const std::uint16_t* units, int count, TemporaryHeapString& out)
{
    if (!units || count <= 0)
        return true;
    return utf16ToUtf8(units, count, out);
}

bool appendUtf16TextAsUtf8(const std::uint16_t* units, TemporaryHeapString& out)
{
    if (!units)
        return true;
    std::size_t count = 0;
    while (units[count] != 0)
        ++count;
    return utf16ToUtf8(units, count, out);
}

bool appendCodePointAsUtf16(std::uint32_t codePoint, qz::container::Vector<std::uint16_t>& wide)
{
    if (!wide.empty() && wide.back() == 0)
        wide.popBack();
    std::uint16_t first = 0;
    std::uint16_t second = 0;
    const int result = encodeUtf16(codePoint, first, second);
    wide.pushBack(first);
    if (isHighSurrogate(first))
        wide.pushBack(second);
    wide.pushBack(0);
    return result > 0;
}

bool appendUtf8AsUtf16(const char* bytes, int count, qz::container::Vector<std::uint16_t>& wide)
{
    if (!bytes || count <= 0)
        return true;
    return utf8ToUtf16(reinterpret_cast<const std::uint8_t*>(bytes), count, wide);
}

bool appendUtf8TextAsUtf16(const char* text, qz::container::Vector<std::uint16_t>& wide)
{
    if (!text)
        return true;
    return utf8ToUtf16(reinterpret_cast<const std::uint8_t*>(text), std::strlen(text), wide);
}

int utf8SequenceLength(std::uint8_t lead)
{
    if (lead < 0x80)
        return 1;
    if (lead < 0xC0)
        return -1;
    if (lead < 0xE0)
        return 2;
    if (lead < 0xF0)
        return 3;
    if (lead < 0xF8)
        return 4;
    return -1;
}

int utf8EncodedLength(std::uint32_t codePoint)
{
    if (codePoint < 0x80)
        return 1;
    if (codePoint < 0x800)
        return 2;
    if (codePoint <= 0xFFFF)
        return 3;
    if (codePoint < 0x110000)
        return 4;
    return -1;
}

int utf16SequenceLength(std::uint16_t first)
{
    if (isHighSurrogate(first))
        return 2;
    if (isLowSurrogate(first))
        return -1;
    return 1;
}

int utf16EncodedLength(std::uint32_t codePoint)
{
    if (codePoint > 0xFFFF)
        return codePoint < 0x110000 ? 2 : -1;
    if (isSurrogate(codePoint))
        return -1;
    return 1;
}

} // namespace qz::string
