#pragma once

#include "qz/string/TemporaryHeapString.h"

#include <cstdint>
#include <vector>

namespace qz::platform::sys {
struct DirEntry;
}

namespace qz::sys::file {

/// One accepted entry of a folder walk.
struct DirectoryEntry
{
    qz::string::TemporaryHeapString name;
    bool isDirectory = false;
};

/// Walks the entries of one folder in the system's order, never "." and "..".
class DirectoryIterator
{
public:
    /// Only folders.
    static constexpr std::uint32_t directoriesOnly = 1;
    /// Only files.
    static constexpr std::uint32_t filesOnly = 2;
    /// Also the folders that are otherwise skipped: "CVS", ".svn", ".git" and "dev".
    static constexpr std::uint32_t includeSkippedFolders = 4;

    DirectoryIterator();
    ~DirectoryIterator();
    DirectoryIterator(const DirectoryIterator&) = delete;
    DirectoryIterator& operator=(const DirectoryIterator&) = delete;

    /// Starts a walk of path ("" walks the current folder) under the filter flags above.
    void open(const char* path, std::uint32_t flags);
    /// The next accepted entry, valid until the next call; null at the end or when the
    /// walk could not start.
    const DirectoryEntry* next();
    /// Whether the walk started (the folder could be read).
    bool isOpen() const { return m_started; }
    std::uint32_t getNextCallCount() const { return m_nextCalls; }

private:
    std::uint32_t m_flags = 0;
    bool m_started = false;
    bool m_ended = false;
    std::uint32_t m_nextCalls = 0;
    DirectoryEntry m_current;
    std::vector<qz::platform::sys::DirEntry> m_entries;
    std::size_t m_position = 0;
};

} // namespace qz::sys::file
