#include "qz/physics/InputStream.h"

#include "platform/sys/Files.h"
#include "qz/physics/InternalInputStream.h"

#include <limits>
#include <new>

namespace qz::physics {

InputStream::InputStream(const char* fileName)
    : m_contents(readWholeFile(fileName)),
      m_reader(m_contents->data(), static_cast<std::uint32_t>(m_contents->size()))
{
}

std::uint32_t InputStream::read(void* destination, std::uint32_t count)
{
    return readAvailable(m_reader, destination, count);
}

InputStream::FileBuffer InputStream::readWholeFile(const char* fileName)
{
    static const FileBuffer nothing = std::make_shared<const std::vector<std::uint8_t>>();
    auto& files = qz::platform::sys::Files::current();
    const int file = fileName != nullptr ? files.openRead(fileName) : -1;
    if (file < 0) {
        return nothing;
    }
    FileBuffer contents = nothing;
    std::uint64_t size = 0;
    if (files.size(file, size) && size > 0 && size <= std::numeric_limits<std::uint32_t>::max()) {
        try {
            auto bytes = std::make_shared<std::vector<std::uint8_t>>(static_cast<std::size_t>(size));
            if (files.readAt(file, 0, bytes->data(), bytes->size()) == static_cast<std::int64_t>(size)) {
                contents = std::move(bytes);
            }
        } catch (const std::bad_alloc&) {
            // Too large to hold: read as a file that could not be opened.
        }
    }
    files.close(file);
    return contents;
}

} // namespace qz::physics
