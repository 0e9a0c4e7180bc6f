#include "qz/physics/InternalInputStream.h"

namespace qz::physics {

std::uint32_t readAvailable(qz::stream::InputStream<qz::lang::LittleEndian>& reader, void* destination,
                            std::uint32_t count)
{
    const std::uint32_t left = reader.getBytesLeft();
    const std::uint32_t n = count < left ? count : left;
    if (n == 0) {
        return 0;
    }
    reader.readBytes(destination, n);
    return n;
}

} // namespace qz::physics
