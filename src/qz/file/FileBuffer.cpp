#include "qz/file/FileBuffer.h"

#include "qz/memory/TempAllocator.h"

#include <mutex>
#include <new>

namespace qz::file {

using qz::memory::TempAllocator;

TempAllocatorFileBuffer::~TempAllocatorFileBuffer()
{
    std::lock_guard<std::mutex> lock(TempAllocator::getLock());
    TempAllocator::getShared().free(m_data);
    m_data = nullptr;
}

FileBufferRef createFileBuffer(std::uint64_t size)
{
    if (size > 0xFFFFFFFFu)
        return FileBufferRef();
    {
        std::lock_guard<std::mutex> lock(TempAllocator::getLock());
        if (void* block = TempAllocator::getShared().allocate(static_cast<std::size_t>(size)))
            return FileBufferRef(new TempAllocatorFileBuffer(static_cast<std::uint8_t*>(block)));
    }
    std::uint8_t* bytes = new (std::nothrow) std::uint8_t[static_cast<std::size_t>(size)];
    if (bytes == nullptr)
        return FileBufferRef();
    return FileBufferRef(new FileBuffer(bytes));
}

} // namespace qz::file
