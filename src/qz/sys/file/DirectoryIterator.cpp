#include "qz/sys/file/DirectoryIterator.h"

#include "platform/sys/Files.h"

namespace qz::sys::file {

using qz::platform::sys::Files;

static_assert(DirectoryIterator::directoriesOnly == Files::listDirectoriesOnly &&
                  DirectoryIterator::filesOnly == Files::listFilesOnly &&
                  DirectoryIterator::includeSkippedFolders == Files::listSkippedFolders,
              "the walk's filter flags are the listing's");

DirectoryIterator::DirectoryIterator() = default;
DirectoryIterator::~DirectoryIterator() = default;

void DirectoryIterator::open(const char* path, std::uint32_t flags)
{
    m_flags = flags;
    m_entries.clear();
    m_position = 0;
    m_nextCalls = 0;
    m_started = Files::current().listDir(path, flags, m_entries);
    m_ended = !m_started;
}

const DirectoryEntry* DirectoryIterator::next()
{
    ++m_nextCalls;
    if (m_ended) {
        return nullptr;
    }
    if (m_position >= m_entries.size()) {
        m_ended = true;
        m_entries.clear();
        return nullptr;
    }
    const qz::platform::sys::DirEntry& entry = m_entries[m_position++];
    m_current.name = qz::string::TemporaryHeapString(entry.name.c_str());
    m_current.isDirectory = entry.isDir;
    return &m_current;
}

} // namespace qz::sys::file
