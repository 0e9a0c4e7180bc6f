#include "qz/stream/OutputStream.h"

#include <cstdlib>
#include <limits>
#include <vector>

namespace qz::stream {

namespace {

/// Whether `pointer` lies in [first, first + count): compared as addresses, since the
/// pointer may belong to another object altogether.
bool pointsInto(const void* pointer, const std::uint8_t* first, std::uint32_t count)
{
    const auto address = reinterpret_cast<std::uintptr_t>(pointer);
    const auto start = reinterpret_cast<std::uintptr_t>(first);
    return first && address >= start && address < start + count;
}

} // namespace

template <class Endian>
OutputStream<Endian>::OutputStream(void* buffer, std::uint32_t capacity)
    : m_data(static_cast<std::uint8_t*>(buffer))
    , m_capacity(buffer ? capacity : 0)
    , m_borrowed(buffer != nullptr)
{
}

template <class Endian>
OutputStream<Endian>::~OutputStream()
{
    if (!m_borrowed)
        std::free(m_data);
}

template <class Endian>
void OutputStream<Endian>::reserve(std::uint32_t capacity)
{
    if (m_borrowed)
        reallocate(capacity > m_capacity ? capacity : m_capacity);
    else if (capacity > m_capacity)
        reallocate(capacity);
}

template <class Endian>
void OutputStream<Endian>::grow(std::uint64_t end)
{
    // A stream is addressed by 32-bit positions; one that outgrows them, like one that
    // outgrows memory, cannot go on.
    if (end > std::numeric_limits<std::uint32_t>::max())
        std::abort();
    std::uint64_t capacity = m_capacity < 32 ? 32 : m_capacity;
    while (capacity < end)
        capacity *= 2;
    if (capacity > std::numeric_limits<std::uint32_t>::max())
        capacity = std::numeric_limits<std::uint32_t>::max();
    reallocate(static_cast<std::uint32_t>(capacity));
}

template <class Endian>
void OutputStream<Endian>::reallocate(std::uint32_t capacity)
{
    std::uint8_t* data;
    if (m_borrowed)
    {
        data = static_cast<std::uint8_t*>(std::malloc(capacity ? capacity : 1));
        if (data && m_size)
            std::memcpy(data, m_data, m_size);
    }
    else
    {
        data = static_cast<std::uint8_t*>(std::realloc(m_data, capacity ? capacity : 1));
    }
    if (!data)
        std::abort();
    m_data = data;
    m_capacity = capacity;
    m_borrowed = false;
}

template <class Endian>
void OutputStream<Endian>::writeGrowing(const void* bytes, std::uint32_t count)
{
    const auto* source = static_cast<const std::uint8_t*>(bytes);
    // A borrowed buffer outlives the growth; an owned one is reallocated under the source.
    const bool fromOwnBuffer = !m_borrowed && pointsInto(source, m_data, m_capacity);
    const std::size_t offset = fromOwnBuffer ? std::size_t(source - m_data) : 0;
    const std::uint64_t end = std::uint64_t(m_position) + count;
    grow(end);
    if (fromOwnBuffer)
        source = m_data + offset;
    std::memmove(m_data + m_position, source, count);
    m_position = static_cast<std::uint32_t>(end);
    if (m_position > m_size)
        m_size = m_position;
}

template <class Endian>
void OutputStream<Endian>::writeCString(const char* text)
{
    if (text)
        writeBytes(text, static_cast<std::uint32_t>(std::strlen(text)));
    write8(0);
}

template <class Endian>
void OutputStream<Endian>::writeText(const char* text)
{
    if (text)
        writeBytes(text, static_cast<std::uint32_t>(std::strlen(text)));
}

template <class Endian>
void OutputStream<Endian>::writeLine(const char* text)
{
    writeText(text);
    writeLineEnd();
}

template <class Endian>
void OutputStream<Endian>::insertBytes(std::uint32_t position, const void* bytes, std::uint32_t count)
{
    if (count == 0)
        return;
    if (position > m_size)
        position = m_size;
    const auto* source = static_cast<const std::uint8_t*>(bytes);
    std::vector<std::uint8_t> copy;
    if (pointsInto(source, m_data, m_capacity))
    {
        // The bytes come from this stream: they move with the tail or with a new buffer.
        copy.assign(source, source + count);
        source = copy.data();
    }
    const std::uint64_t end = std::uint64_t(m_size) + count;
    if (end > m_capacity)
        grow(end);
    std::memmove(m_data + position + count, m_data + position, m_size - position);
    std::memcpy(m_data + position, source, count);
    m_size = static_cast<std::uint32_t>(end);
}

template <class Endian>
void OutputStream<Endian>::writeChunkHeader(IChunkHeader& header)
{
    m_openChunks.pushBack(m_position);
    static const std::uint8_t zeros[16] = {};
    for (std::uint32_t left = header.getHeaderSize(); left > 0;)
    {
        const std::uint32_t n = left < sizeof zeros ? left : std::uint32_t(sizeof zeros);
        writeBytes(zeros, n);
        left -= n;
    }
}

template <class Endian>
bool OutputStream<Endian>::endChunk(IChunkHeader& header)
{
    if (m_openChunks.empty())
        return false;
    const std::uint32_t start = m_openChunks.back();
    m_openChunks.popBack();
    const std::uint64_t contentStart = std::uint64_t(start) + header.getHeaderSize();
    const std::uint32_t end = m_position;
    // A caller that moved the position back into the header gets an empty chunk rather
    // than a size that wrapped around.
    const std::uint32_t contentSize = end > contentStart ? static_cast<std::uint32_t>(end - contentStart) : 0;
    m_position = start;
    header.writeHeader(*this, contentSize);
    m_position = end;
    return true;
}

template <class Endian>
void OutputStream<Endian>::truncate(std::uint32_t size)
{
    if (size < m_size)
        m_size = size;
    if (m_position > m_size)
        m_position = m_size;
}

template class OutputStream<qz::lang::LittleEndian>;
template class OutputStream<qz::lang::BigEndian>;

} // namespace qz::stream
