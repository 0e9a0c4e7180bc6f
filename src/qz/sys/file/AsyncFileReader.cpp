#include "qz/sys/file/AsyncFileReader.h"

#include "platform/sys/Files.h"

namespace qz::sys::file {

using qz::platform::sys::Files;

bool AsyncFileReader::open(const char* path)
{
    close();
    m_handle = Files::current().openRead(path);
    return m_handle >= 0;
}

void AsyncFileReader::close()
{
    if (m_handle >= 0) {
        Files::current().close(m_handle);
        m_handle = -1;
    }
    m_reading = false;
    m_byteCount = -1;
    m_pendingCount = -1;
}

std::uint32_t AsyncFileReader::getSize() const
{
    std::uint64_t size = 0;
    if (m_handle < 0 || !Files::current().size(m_handle, size)) {
        return 0;
    }
    return static_cast<std::uint32_t>(size);
}

bool AsyncFileReader::startRead(std::uint32_t offset, void* buffer, std::uint32_t count)
{
    if (m_handle < 0) {
        return false;
    }
    m_byteCount = -1;
    // Local files are read at once; the count is still published only by waitForRead, so
    // callers see the same sequence as with a read that completes later.
    const std::int64_t got = Files::current().readAt(m_handle, offset, buffer, count);
    if (got < 0) {
        return false;
    }
    m_pendingCount = got;
    m_reading = true;
    return true;
}

bool AsyncFileReader::isReading() const
{
    return m_handle >= 0 && m_reading;
}

void AsyncFileReader::waitForRead()
{
    if (!isReading()) {
        return;
    }
    m_reading = false;
    m_byteCount = m_pendingCount;
}

bool AsyncFileReader::getResult(std::uint32_t& count) const
{
    if (m_byteCount < 0) {
        return false;
    }
    count = static_cast<std::uint32_t>(m_byteCount);
    return true;
}

} // namespace qz::sys::file
