#pragma once

#include <cstdint>

namespace qz::sys::file {

/// A file open for reading, as the package archives use it: sequential reads from a
/// position of its own and reads at a given offset.
class FileHandle
{
public:
    static constexpr int invalidHandle = -1;

    FileHandle() = default;
    ~FileHandle() { close(); }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    /// Closes what it holds, then opens an existing file (not a folder) for reading.
    bool open(const char* path);
    void close();
    bool isOpen() const { return m_handle != invalidHandle; }

    /// Reads at the position and moves it on: the bytes read, 0 on failure or when closed.
    std::uint32_t read(void* buffer, std::uint32_t count);
    /// Reads at offset: the bytes read, 0 when closed. Afterwards the position is just
    /// after the bytes read, as for a read at an offset on a synchronous system handle.
    std::uint32_t readAt(std::int64_t offset, void* buffer, std::uint32_t count);
    /// The file's size, 0 on failure.
    std::int64_t getSize() const;
    /// The position, 0 when closed or on failure.
    std::int64_t tell() const;
    /// Moves the position: origin 1 from the current position, 2 from the end, any other
    /// value from the start. Failures are ignored.
    void seek(std::int64_t offset, int origin);

private:
    int m_handle = invalidHandle;
};

} // namespace qz::sys::file
