#pragma once

#include "platform/phys/EngineHooks.h"
#include "qz/lang/Endian.h"
#include "qz/stream/OutputStream.h"

#include <cstdint>
#include <string>

namespace qz::physics {

/// Appends count bytes to buffer (nothing when count is 0, or when the buffer would pass
/// 4 GiB); answers the number taken.
std::uint32_t appendTo(qz::stream::OutputStream<qz::lang::LittleEndian>& buffer, const void* source,
                       std::uint32_t count);

/// Collects what the cooker writes and stores it in a file of the operating system (not
/// through the virtual file system) when destroyed. The file is created (or truncated) only
/// then, so a stream that is never finished leaves an existing file alone; one to which
/// nothing was written leaves an empty file. A file that cannot be opened is not reported.
class OutputStream : public qz::platform::phys::ByteOutput
{
public:
    explicit OutputStream(const char* path);
    ~OutputStream() override;

    std::uint32_t write(const void* source, std::uint32_t count) override;

    /// "wbT" (a short-lived temporary file) for paths holding "/undo_history/", else "wb".
    const char* getFileMode() const { return m_mode; }
    const qz::stream::OutputStream<qz::lang::LittleEndian>& getBuffer() const { return m_buffer; }

private:
    std::string m_path;
    const char* m_mode;
    qz::stream::OutputStream<qz::lang::LittleEndian> m_buffer;
};

} // namespace qz::physics
