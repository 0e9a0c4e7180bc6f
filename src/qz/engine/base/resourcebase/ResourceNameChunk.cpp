#include "qz/engine/base/resourcebase/ResourceNameChunk.h"

#include "qz/engine/base/streambase/ObjectInputStream.h"


namespace qz::engine::base::resourcebase {

void ResourceNameChunk::writeHeader(qz::stream::OutputStream<qz::lang::LittleEndian>& stream,
                                    std::uint32_t contentSize)
{
    stream.write32(CHUNK_ID);
    stream.write32(m_version);
    stream.write32(m_entryCount);
    stream.write32(contentSize);
}

bool ResourceNameChunk::readHeader(streambase::ObjectInputStream& in)
{
    if (in.getBytesLeft() < 4)
        return false;
    if (qz::lang::LittleEndian::load32(in.getData() + in.getPosition()) != CHUNK_ID)
        return false;
    in.skip(4);
    const std::uint32_t word = in.read32();
    if (word < 2)
    {
        m_versionRead = 1;
        m_entryCount = word;
    }
    else
    {
        m_versionRead = word;
        m_entryCount = in.read32();
    }
    m_payloadSize = m_versionRead >= 3 ? in.read32() : 0;
    return true;
}

void skipLastKnownResourceNames(streambase::ObjectInputStream& in)
{
    ResourceNameChunk chunk;
    if (!chunk.readHeader(in))
        return;
    // skip sets the error flag and stops at the end when the size passes it.
    in.skip(chunk.getPayloadSize());
}

} // namespace qz::engine::base::resourcebase
