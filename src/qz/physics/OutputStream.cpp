#include "qz/physics/OutputStream.h"

#include "platform/sys/Files.h"

#include <cstdio>
#include <limits>

namespace qz::physics {

std::uint32_t appendTo(qz::stream::OutputStream<qz::lang::LittleEndian>& buffer, const void* source,
                       std::uint32_t count)
{
    if (count == 0 || std::uint64_t(buffer.getSize()) + count > std::numeric_limits<std::uint32_t>::max()) {
        return 0;
    }
    buffer.writeBytes(source, count);
    return count;
}

OutputStream::OutputStream(const char* path)
    : m_path(path != nullptr ? path : ""),
      m_mode(m_path.find("/undo_history/") != std::string::npos ? "wbT" : "wb")
{
}

OutputStream::~OutputStream()
{
    if (m_path.empty()) {
        return;
    }
    std::FILE* file = qz::platform::sys::Files::current().openWrite(m_path.c_str(), m_mode);
    if (file == nullptr) {
        return;
    }
    if (m_buffer.getSize() != 0) {
        std::fwrite(m_buffer.getData(), 1, m_buffer.getSize(), file);
    }
    std::fclose(file);
}

std::uint32_t OutputStream::write(const void* source, std::uint32_t count)
{
    return appendTo(m_buffer, source, count);
}

} // namespace qz::physics
