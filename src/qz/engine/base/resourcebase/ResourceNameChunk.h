#pragma once

#include "qz/lang/Endian.h"
#include "qz/stream/OutputStream.h"

#include <cstdint>

namespace qz::engine::base::streambase {
class ObjectInputStream;
}

namespace qz::engine::base::resourcebase {

/// The header of a chunk of last known resource names ("RsNa"), which readers of
/// resources.bin and of scene files step over. The entries themselves are neither read nor
/// written here.
class ResourceNameChunk : public qz::stream::OutputStream<qz::lang::LittleEndian>::IChunkHeader
{
public:
    static constexpr std::uint32_t CHUNK_ID = 0x614E7352; // "RsNa"
    static constexpr std::uint32_t VERSION = 3;

    std::uint32_t getHeaderSize() const override { return 16; }
    /// The id, the version, the entry count and the payload size.
    void writeHeader(qz::stream::OutputStream<qz::lang::LittleEndian>& stream, std::uint32_t contentSize) override;
    /// Reads a header of any version; false, consuming nothing, when no chunk id comes next.
    bool readHeader(streambase::ObjectInputStream& in);

    std::uint32_t getVersionRead() const { return m_versionRead; }
    std::uint32_t getEntryCount() const { return m_entryCount; }
    std::uint32_t getPayloadSize() const { return m_payloadSize; }
    void setEntryCount(std::uint32_t count) { m_entryCount = count; }

private:
    std::uint32_t m_version = VERSION;
    std::uint32_t m_versionRead = 0;
    std::uint32_t m_entryCount = 0;
    std::uint32_t m_payloadSize = 0;
};

/// Steps over a names chunk when one comes next; a size past the end leaves the stream at
/// its end with its error flag.
void skipLastKnownResourceNames(streambase::ObjectInputStream& in);

} // namespace qz::engine::base::resourcebase
