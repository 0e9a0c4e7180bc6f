#pragma once

#include "qz/lang/Endian.h"

#include <cstdint>
#include <cstring>

namespace qz::stream {

/// Reader over a memory range it does not own, in the byte order of `Endian`.
/// A read that needs more bytes than are left sets the error flag, moves the position to
/// the end and yields zero (or zero-fills the destination); nothing is ever read past the
/// end. Once set, the error flag stays set; later reads still try.
template <class Endian>
class InputStream
{
public:
    InputStream(const void* data, std::uint32_t size)
        : m_data(static_cast<const std::uint8_t*>(data))
        , m_size(data ? size : 0)
    {
    }
    virtual ~InputStream() = default;

    std::uint8_t read8()
    {
        std::uint8_t bytes[1];
        return take(bytes, 1) ? bytes[0] : 0;
    }
    /// One byte; any non-zero byte is true.
    bool readBool() { return read8() != 0; }
    std::uint16_t read16()
    {
        std::uint8_t bytes[2];
        return take(bytes, 2) ? Endian::load16(bytes) : 0;
    }
    std::uint32_t read32()
    {
        std::uint8_t bytes[4];
        return take(bytes, 4) ? Endian::load32(bytes) : 0;
    }
    float readFloat() { return bitsAs<float>(read32()); }
    std::uint64_t read64()
    {
        std::uint8_t bytes[8];
        return take(bytes, 8) ? Endian::load64(bytes) : 0;
    }
    double readDouble() { return bitsAs<double>(read64()); }
    /// Two, three or four consecutive 32-bit values into memory; a short read zero-fills all of them.
    void read32x2(void* values) { read32Run(values, 2); }
    void read32x3(void* values) { read32Run(values, 3); }
    void read32x4(void* values) { read32Run(values, 4); }

    /// Copies `count` bytes; a short read zero-fills the destination and returns false.
    bool readBytes(void* out, std::uint32_t count)
    {
        if (take(out, count))
            return true;
        if (count)
            std::memset(out, 0, count);
        return false;
    }

    /// Moves past `count` bytes; past the end it sets the error flag and stops at the end.
    bool skip(std::uint32_t count) { return take(nullptr, count); }

    /// The zero-terminated text at the position; the position moves past its terminator.
    /// Without a terminator before the end: the error flag, the position at the end and "".
    const char* readCString()
    {
        const std::uint32_t left = getBytesLeft();
        const void* zero = left ? std::memchr(m_data + m_position, 0, left) : nullptr;
        if (!zero)
        {
            fail();
            return "";
        }
        const char* text = reinterpret_cast<const char*>(m_data + m_position);
        m_position = static_cast<std::uint32_t>(static_cast<const std::uint8_t*>(zero) - m_data) + 1;
        return text;
    }

    const std::uint8_t* getData() const { return m_data; }
    std::uint32_t getSize() const { return m_size; }
    std::uint32_t getPosition() const { return m_position; }
    std::uint32_t getBytesLeft() const { return m_size - m_position; }
    /// Set once a read wanted more bytes than were left (also read as "end reached").
    bool hasError() const { return m_error; }

protected:
    /// Sets the error flag without moving the position, for streams built on this one
    /// whose own checks fail (an unresolvable reference, a bad count).
    void markFailed() { m_error = true; }

private:
    template <class To, class From>
    static To bitsAs(From bits)
    {
        static_assert(sizeof(To) == sizeof(From));
        To value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }

    void fail()
    {
        m_error = true;
        m_position = m_size;
    }

    /// Copies (when `out` is set) and consumes `count` bytes, or fails without reading.
    bool take(void* out, std::uint32_t count)
    {
        if (count > getBytesLeft())
        {
            fail();
            return false;
        }
        if (out && count)
            std::memcpy(out, m_data + m_position, count);
        m_position += count;
        return true;
    }

    void read32Run(void* values, int count)
    {
        std::uint8_t bytes[16];
        const bool complete = take(bytes, std::uint32_t(4 * count));
        auto* out = static_cast<std::uint8_t*>(values);
        for (int i = 0; i < count; ++i)
        {
            const std::uint32_t value = complete ? Endian::load32(bytes + 4 * i) : 0;
            std::memcpy(out + 4 * i, &value, 4);
        }
    }

    const std::uint8_t* m_data;
    std::uint32_t m_size;
    std::uint32_t m_position = 0;
    bool m_error = false;
};

} // namespace qz::stream
