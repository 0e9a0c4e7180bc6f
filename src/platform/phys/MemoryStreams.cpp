#include "platform/phys/MemoryStreams.h"

#include <cstring>
#include <limits>
#include <new>

namespace qz::platform::phys {

MemoryByteInput::MemoryByteInput(const void* data, std::uint32_t size)
    : data_(static_cast<const std::uint8_t*>(data)), size_(data != nullptr ? size : 0)
{
}

std::uint32_t MemoryByteInput::read(void* destination, std::uint32_t count)
{
    const std::uint32_t n = count < bytesLeft() ? count : bytesLeft();
    if (n != 0) {
        std::memcpy(destination, data_ + position_, n);
        position_ += n;
    }
    return n;
}

std::uint32_t MemoryByteOutput::write(const void* source, std::uint32_t count)
{
    if (count == 0 || std::uint64_t(bytes_.size()) + count > std::numeric_limits<std::uint32_t>::max()) {
        return 0;
    }
    try {
        const auto* bytes = static_cast<const std::uint8_t*>(source);
        bytes_.insert(bytes_.end(), bytes, bytes + count);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    return count;
}

} // namespace qz::platform::phys
