#include "qz/engine/base/WholeFile.h"

#include <cstdio>
#include <new>

namespace qz::engine::base {

std::unique_ptr<char[]> readWholeFile(const char* path, std::size_t& length)
{
    length = 0;
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr)
        return nullptr;
    std::unique_ptr<char[]> buffer;
    long size = -1;
    if (std::fseek(file, 0, SEEK_END) == 0)
        size = std::ftell(file);
    if (size >= 0 && std::fseek(file, 0, SEEK_SET) == 0)
    {
        const auto bytes = static_cast<std::size_t>(size);
        buffer.reset(new (std::nothrow) char[bytes + 1]);
        if (buffer != nullptr && std::fread(buffer.get(), 1, bytes, file) == bytes)
        {
            buffer[bytes] = '\0';
            length = bytes;
        }
        else
        {
            buffer.reset();
        }
    }
    std::fclose(file);
    return buffer;
}

} // namespace qz::engine::base
