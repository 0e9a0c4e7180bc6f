#pragma once

#include "qz/engine/base/streambase/StreamLog.h"

#include <cstdint>
#include <cstdio>

namespace qz::engine::base::streambase {

/// A chunk header of one or two bytes. Made for chunks of at most `largestSize` bytes:
/// below 128 it is the single byte n (n below 128); otherwise the byte (n AND 0x7F) OR
/// 0x80, then the byte n >> 7 (n at most 0x7FFF). A content that does not fit the chosen
/// form is refused: the header stays zero, the header remembers the failure, and an
/// object stream is marked as failed, since a cut size would make every later value of
/// the stream read wrong.
template <class Stream>
class TinyVariableSizeChunkHeader : public Stream::ByteStream::IChunkHeader
{
public:
    static constexpr std::uint32_t MAX_ONE_BYTE_SIZE = 0x7F;
    static constexpr std::uint32_t MAX_TWO_BYTE_SIZE = 0x7FFF;

    explicit TinyVariableSizeChunkHeader(std::uint32_t largestSize) : m_headerSize(largestSize < 0x80 ? 1 : 2) {}

    std::uint32_t getHeaderSize() const override { return m_headerSize; }

    void writeHeader(typename Stream::ByteStream& stream, std::uint32_t contentSize) override
    {
        const std::uint32_t limit = m_headerSize == 1 ? MAX_ONE_BYTE_SIZE : MAX_TWO_BYTE_SIZE;
        if (contentSize > limit)
        {
            m_failed = true;
            auto* objectStream = dynamic_cast<Stream*>(&stream);
            if (objectStream)
                objectStream->setError();
            char text[96];
            std::snprintf(text, sizeof text, "a chunk of %u bytes does not fit a %u-byte size field",
                          contentSize, m_headerSize);
            logStreamWarning(objectStream ? objectStream->getLogger() : nullptr,
                             "TinyVariableSizeChunkHeader::writeHeader", text);
            return;
        }
        if (m_headerSize == 1)
        {
            stream.write8(static_cast<std::uint8_t>(contentSize));
            return;
        }
        stream.write8(static_cast<std::uint8_t>((contentSize & 0x7F) | 0x80));
        stream.write8(static_cast<std::uint8_t>(contentSize >> 7));
    }

    /// True once a content was refused.
    bool hasFailed() const { return m_failed; }

private:
    std::uint32_t m_headerSize;
    bool m_failed = false;
};

} // namespace qz::engine::base::streambase
