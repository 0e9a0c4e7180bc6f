#pragma once

#include <cstdint>
#include <cstdio>

namespace qz::sys::file {

/// A file that tools write data into.
class OutputFile
{
public:
    OutputFile() = default;
    ~OutputFile() { close(); }
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    /// Closes what it holds, then creates or empties path for binary writing; a path
    /// containing "/undo_history/" is opened as a temporary file.
    bool openForWriting(const char* path);
    /// Writes when open.
    void write(const void* data, std::uint32_t count);
    void close();
    bool isOpen() const { return m_file != nullptr; }

private:
    std::FILE* m_file = nullptr;
};

} // namespace qz::sys::file
