#pragma once

#include "platform/phys/EngineHooks.h"
#include "qz/lang/Endian.h"
#include "qz/stream/InputStream.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace qz::physics {

/// Reads a whole cooked mesh file and hands its bytes to the physics library. A file that
/// cannot be read (missing, empty, unreadable, or too large for a 32-bit stream) gives a
/// stream of size 0, which callers report as a file they could not open.
class InputStream : public qz::platform::phys::ByteInput
{
public:
    using FileBuffer = std::shared_ptr<const std::vector<std::uint8_t>>;

    explicit InputStream(const char* fileName);

    std::uint32_t read(void* destination, std::uint32_t count) override;

    std::uint32_t getSize() const { return m_reader.getSize(); }
    const qz::stream::InputStream<qz::lang::LittleEndian>& getReader() const { return m_reader; }

private:
    static FileBuffer readWholeFile(const char* fileName);

    /// Shared with whoever else holds the contents; released with the last reference.
    FileBuffer m_contents;
    qz::stream::InputStream<qz::lang::LittleEndian> m_reader;
};

} // namespace qz::physics
