#pragma once

#include "qz/container/Vector.h"
#include "qz/lang/Endian.h"

#include <cstdint>
#include <cstring>

namespace qz::stream {

/// Growable byte writer in the byte order of `Endian` (qz::lang::LittleEndian or BigEndian).
/// Writes go to the write position; the size is the highest position ever written to, so
/// moving the position back and writing overwrites bytes in place. Single bytes and texts
/// are the same in both byte orders. Writing never fails: running out of memory is fatal.
template <class Endian>
class OutputStream
{
public:
    /// A chunk header: reserved when a chunk opens, written with the content size when it ends.
    class IChunkHeader
    {
    public:
        virtual ~IChunkHeader() = default;
        /// Bytes the header occupies in front of the chunk's content.
        virtual std::uint32_t getHeaderSize() const = 0;
        /// Writes the header at the stream's position; `contentSize` excludes the header itself.
        virtual void writeHeader(OutputStream& stream, std::uint32_t contentSize) = 0;
    };

    /// An empty stream that allocates on its first write.
    OutputStream() = default;
    /// Writes into `buffer` (of `capacity` bytes) without owning it; the first growth copies
    /// the bytes written so far into a buffer of the stream's own. The buffer is never freed here.
    OutputStream(void* buffer, std::uint32_t capacity);
    virtual ~OutputStream();

    OutputStream(const OutputStream&) = delete;
    OutputStream& operator=(const OutputStream&) = delete;

    /// Makes room for at least `capacity` bytes; a borrowed buffer is first copied into an owned one.
    void reserve(std::uint32_t capacity);

    void write8(std::uint8_t value) { writeBytes(&value, 1); }
    /// One byte, 1 for true and 0 for false.
    void writeBool(bool value) { write8(value ? 1 : 0); }
    void write16(std::uint16_t value)
    {
        std::uint8_t bytes[2];
        Endian::store16(bytes, value);
        writeBytes(bytes, 2);
    }
    void write32(std::uint32_t value)
    {
        std::uint8_t bytes[4];
        Endian::store32(bytes, value);
        writeBytes(bytes, 4);
    }
    void writeFloat(float value) { write32(bitsOf<std::uint32_t>(value)); }
    void write64(std::uint64_t value)
    {
        std::uint8_t bytes[8];
        Endian::store64(bytes, value);
        writeBytes(bytes, 8);
    }
    void writeDouble(double value) { write64(bitsOf<std::uint64_t>(value)); }
    /// Two, three or four consecutive 32-bit values from memory (a pair of floats, a vector,
    /// a quaternion x, y, z, w), each in the stream's byte order.
    void write32x2(const void* values) { write32Run(values, 2); }
    void write32x3(const void* values) { write32Run(values, 3); }
    void write32x4(const void* values) { write32Run(values, 4); }

    /// Appends `count` bytes at the write position, growing the buffer as needed.
    void writeBytes(const void* bytes, std::uint32_t count)
    {
        if (count == 0)
            return;
        const std::uint64_t end = std::uint64_t(m_position) + count;
        if (end > m_capacity)
        {
            writeGrowing(bytes, count);
            return;
        }
        // memmove: the bytes may come from this stream's own buffer.
        std::memmove(m_data + m_position, bytes, count);
        m_position = static_cast<std::uint32_t>(end);
        if (m_position > m_size)
            m_size = m_position;
    }

    /// The text's characters followed by one zero byte (a null text writes just the zero).
    void writeCString(const char* text);
    /// The text's characters without a terminator; nothing for an empty or null text.
    void writeText(const char* text);
    /// The text, then the line end.
    void writeLine(const char* text);
    /// The two bytes carriage return, line feed.
    void writeLineEnd() { writeBytes("\r\n", 2); }

    /// Inserts bytes at `position` (clamped to the size), moving what follows up; the write
    /// position stays where it is.
    void insertBytes(std::uint32_t position, const void* bytes, std::uint32_t count);

    /// Opens a chunk: remembers the position and reserves the header's bytes (written as zeros).
    void writeChunkHeader(IChunkHeader& header);
    /// Closes the innermost open chunk: the header is written in front of the content with
    /// the content's size and the position returns to the end of the content. False when no
    /// chunk is open.
    bool endChunk(IChunkHeader& header);
    /// Chunks opened and not yet closed.
    std::uint32_t getOpenChunkCount() const { return static_cast<std::uint32_t>(m_openChunks.size()); }

    const std::uint8_t* getData() const { return m_data; }
    std::uint32_t getSize() const { return m_size; }
    std::uint32_t getCapacity() const { return m_capacity; }
    std::uint32_t getPosition() const { return m_position; }
    bool isBorrowed() const { return m_borrowed; }

    /// Moves the write position; it never passes the size, so no unwritten gap can appear.
    void setPosition(std::uint32_t position) { m_position = position < m_size ? position : m_size; }
    /// Cuts the stream back to `size` bytes, discarding what follows (the position too).
    void truncate(std::uint32_t size);

private:
    template <class To, class From>
    static To bitsOf(From value)
    {
        static_assert(sizeof(To) == sizeof(From));
        To bits;
        std::memcpy(&bits, &value, sizeof bits);
        return bits;
    }

    void write32Run(const void* values, int count)
    {
        const auto* in = static_cast<const std::uint8_t*>(values);
        for (int i = 0; i < count; ++i)
        {
            std::uint32_t value;
            std::memcpy(&value, in + 4 * i, 4);
            write32(value);
        }
    }

    /// Raises the capacity so that `end` bytes fit, by the doubling rule.
    void grow(std::uint64_t end);
    /// writeBytes when the buffer must grow first; the bytes may lie in the old buffer.
    void writeGrowing(const void* bytes, std::uint32_t count);
    /// Replaces the buffer by an owned one of `capacity` bytes holding the bytes written so far.
    void reallocate(std::uint32_t capacity);

    std::uint32_t m_position = 0;
    std::uint8_t* m_data = nullptr;
    std::uint32_t m_size = 0;
    std::uint32_t m_capacity = 0;
    qz::container::Vector<std::uint32_t> m_openChunks;
    bool m_borrowed = false;
};

extern template class OutputStream<qz::lang::LittleEndian>;
extern template class OutputStream<qz::lang::BigEndian>;

} // namespace qz::stream
