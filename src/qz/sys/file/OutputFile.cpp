#include "qz/sys/file/OutputFile.h"

#include "platform/sys/Files.h"

#include <cstring>

namespace qz::sys::file {

bool OutputFile::openForWriting(const char* path)
{
    close();
    // Undo history is scratch data that need not reach the disk.
    const char* mode = std::strstr(path, "/undo_history/") != nullptr ? "wbT" : "wb";
    m_file = qz::platform::sys::Files::current().openWrite(path, mode);
    return m_file != nullptr;
}

void OutputFile::write(const void* data, std::uint32_t count)
{
    if (m_file != nullptr) {
        std::fwrite(data, 1, count, m_file);
    }
}

void OutputFile::close()
{
    if (m_file != nullptr) {
        std::fclose(m_file);
        m_file = nullptr;
    }
}

} // namespace qz::sys::file
