#pragma once

#include <cstdint>

namespace qz::sys::file {

/// Reads one block of a file at a time: a read is started, later waited for, and its byte
/// count is known only after the wait.
class AsyncFileReader
{
public:
    AsyncFileReader() = default;
    ~AsyncFileReader() { close(); }
    AsyncFileReader(const AsyncFileReader&) = delete;
    AsyncFileReader& operator=(const AsyncFileReader&) = delete;

    /// Closes what it holds, then opens an existing file for reading.
    bool open(const char* path);
    void close();
    /// The low 32 bits of the file's size; 0 when closed or on failure.
    std::uint32_t getSize() const;
    /// Starts reading count bytes at offset into buffer, which must stay valid until
    /// waitForRead. False when closed or when the read could not be issued.
    bool startRead(std::uint32_t offset, void* buffer, std::uint32_t count);
    /// Whether a read was started and not yet waited for (false when closed).
    bool isReading() const;
    /// Waits for a started read and keeps its byte count.
    void waitForRead();
    /// The byte count of the last read once it is known.
    bool getResult(std::uint32_t& count) const;

private:
    int m_handle = -1;
    bool m_reading = false;
    /// -1 while unknown.
    std::int64_t m_byteCount = -1;
    /// What the read in flight has delivered, handed out by waitForRead.
    std::int64_t m_pendingCount = -1;
};

} // namespace qz::sys::file
