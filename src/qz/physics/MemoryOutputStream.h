#pragma once

#include "platform/phys/EngineHooks.h"
#include "qz/lang/Endian.h"
#include "qz/stream/OutputStream.h"

#include <cstdint>

namespace qz::physics {

/// Collects what the cooker writes in memory, for the cooker's memory output, which builds
/// and destroys it with itself.
class MemoryOutputStream : public qz::platform::phys::ByteOutput
{
public:
    std::uint32_t write(const void* source, std::uint32_t count) override;

    const qz::stream::OutputStream<qz::lang::LittleEndian>& getBuffer() const { return m_buffer; }

private:
    qz::stream::OutputStream<qz::lang::LittleEndian> m_buffer;
};

} // namespace qz::physics
