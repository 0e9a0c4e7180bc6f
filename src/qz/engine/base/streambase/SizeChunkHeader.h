#pragma once

#include "qz/lang/Endian.h"
#include "qz/stream/OutputStream.h"

namespace qz::engine::base::streambase {

/// A chunk header holding the content size as a 32-bit value.
class SizeChunkHeader : public qz::stream::OutputStream<qz::lang::LittleEndian>::IChunkHeader
{
public:
    std::uint32_t getHeaderSize() const override { return 4; }
    void writeHeader(qz::stream::OutputStream<qz::lang::LittleEndian>& stream, std::uint32_t contentSize) override
    {
        stream.write32(contentSize);
    }
};

} // namespace qz::engine::base::streambase
