#include "qz/physics/MemoryOutputStream.h"

#include "qz/physics/OutputStream.h"

namespace qz::physics {

std::uint32_t MemoryOutputStream::write(const void* source, std::uint32_t count)
{
    return appendTo(m_buffer, source, count);
}

} // namespace qz::physics
