#pragma once

#include <atomic>
#include <cstdint>
#include <utility>

namespace qz::file {

/// The bytes of one file read. The size travels beside the buffer (FileReadResult). The
/// count is atomic: buffers are made on loader threads and dropped on others.
class FileBuffer
{
public:
    /// Takes ownership of data (from the array form of new); the count starts at 0.
    explicit FileBuffer(std::uint8_t* data) : m_data(data) {}
    virtual ~FileBuffer() { delete[] m_data; }
    FileBuffer(const FileBuffer&) = delete;
    FileBuffer& operator=(const FileBuffer&) = delete;

    std::uint8_t* getData() const { return m_data; }
    std::int32_t getReferenceCount() const { return m_references.load(std::memory_order_relaxed); }

    void addReference() { m_references.fetch_add(1, std::memory_order_relaxed); }
    /// The holder that brings the count to 0 deletes the buffer.
    void removeReference()
    {
        if (m_references.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete this;
    }

protected:
    std::uint8_t* m_data;

private:
    std::atomic<std::int32_t> m_references{0};
};

/// A buffer whose bytes are a block of the shared temporary allocator.
class TempAllocatorFileBuffer : public FileBuffer
{
public:
    explicit TempAllocatorFileBuffer(std::uint8_t* block) : FileBuffer(block) {}
    /// Returns the block under the allocator's lock.
    ~TempAllocatorFileBuffer() override;
};

/// A counted reference to a FileBuffer.
class FileBufferRef
{
public:
    FileBufferRef() = default;
    /// Adds a reference to buffer (null is allowed).
    explicit FileBufferRef(FileBuffer* buffer) : m_buffer(buffer)
    {
        if (m_buffer != nullptr)
            m_buffer->addReference();
    }
    FileBufferRef(const FileBufferRef& other) : FileBufferRef(other.m_buffer) {}
    FileBufferRef(FileBufferRef&& other) noexcept : m_buffer(std::exchange(other.m_buffer, nullptr)) {}
    ~FileBufferRef() { reset(); }
    FileBufferRef& operator=(FileBufferRef other) noexcept
    {
        std::swap(m_buffer, other.m_buffer);
        return *this;
    }

    void reset()
    {
        if (FileBuffer* buffer = std::exchange(m_buffer, nullptr))
            buffer->removeReference();
    }
    FileBuffer* get() const { return m_buffer; }
    FileBuffer* operator->() const { return m_buffer; }
    explicit operator bool() const { return m_buffer != nullptr; }
    /// The bytes, or null without a buffer.
    std::uint8_t* getData() const { return m_buffer != nullptr ? m_buffer->getData() : nullptr; }

private:
    FileBuffer* m_buffer = nullptr;
};

/// What every read answers: (null, 0) when nothing was read.
struct FileReadResult
{
    FileBufferRef buffer;
    std::uint64_t size = 0;

    /// A buffer with data was delivered.
    bool isValid() const { return buffer.getData() != nullptr; }
    const std::uint8_t* getData() const { return buffer.getData(); }
};

/// A buffer of size bytes: a block of the shared temporary allocator when one is free and
/// fits, else from the heap; null when neither can give it, or when the size does not fit
/// in 32 bits (larger files are not read whole).
FileBufferRef createFileBuffer(std::uint64_t size);

} // namespace qz::file
