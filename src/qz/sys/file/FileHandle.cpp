#include "qz/sys/file/FileHandle.h"

#include "platform/sys/Files.h"

namespace qz::sys::file {

using qz::platform::sys::Files;

bool FileHandle::open(const char* path)
{
    close();
    m_handle = Files::current().openRead(path);
    return m_handle != invalidHandle;
}

void FileHandle::close()
{
    if (m_handle != invalidHandle) {
        Files::current().close(m_handle);
        m_handle = invalidHandle;
    }
}

std::uint32_t FileHandle::read(void* buffer, std::uint32_t count)
{
    if (m_handle == invalidHandle) {
        return 0;
    }
    const std::int64_t got = Files::current().read(m_handle, buffer, count);
    return got > 0 ? static_cast<std::uint32_t>(got) : 0;
}

std::uint32_t FileHandle::readAt(std::int64_t offset, void* buffer, std::uint32_t count)
{
    if (m_handle == invalidHandle || offset < 0) {
        return 0;
    }
    Files& files = Files::current();
    const std::int64_t got = files.readAt(m_handle, static_cast<std::uint64_t>(offset), buffer, count);
    if (got < 0) {
        return 0;
    }
    files.seek(m_handle, offset + got, 0);
    return static_cast<std::uint32_t>(got);
}

std::int64_t FileHandle::getSize() const
{
    std::uint64_t size = 0;
    if (m_handle == invalidHandle || !Files::current().size(m_handle, size)) {
        return 0;
    }
    return static_cast<std::int64_t>(size);
}

std::int64_t FileHandle::tell() const
{
    if (m_handle == invalidHandle) {
        return 0;
    }
    const std::int64_t position = Files::current().seek(m_handle, 0, 1);
    return position < 0 ? 0 : position;
}

void FileHandle::seek(std::int64_t offset, int origin)
{
    if (m_handle != invalidHandle) {
        Files::current().seek(m_handle, offset, origin);
    }
}

} // namespace qz::sys::file
