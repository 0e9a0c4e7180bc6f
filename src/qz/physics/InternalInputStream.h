#pragma once

#include "platform/phys/EngineHooks.h"
#include "qz/lang/Endian.h"
#include "qz/stream/InputStream.h"

#include <cstdint>

namespace qz::physics {

/// Copies the smaller of count and the bytes left from the reader's position into
/// destination and moves past them; answers the number copied (0 at the end).
std::uint32_t readAvailable(qz::stream::InputStream<qz::lang::LittleEndian>& reader, void* destination,
                            std::uint32_t count);

/// Reads cooked bytes from memory the caller owns (a part of a compound file).
class InternalInputStream : public qz::platform::phys::ByteInput
{
public:
    InternalInputStream(const void* data, std::uint32_t size) : m_reader(data, size) {}

    std::uint32_t read(void* destination, std::uint32_t count) override
    {
        return readAvailable(m_reader, destination, count);
    }

    const qz::stream::InputStream<qz::lang::LittleEndian>& getReader() const { return m_reader; }

private:
    qz::stream::InputStream<qz::lang::LittleEndian> m_reader;
};

} // namespace qz::physics
