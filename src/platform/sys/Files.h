#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace qz::platform::sys {

/// What a path names, following symbolic links.
struct FileStatus
{
    bool exists = false;
    bool isDir = false;
    std::uint64_t size = 0;
    /// Last write, in seconds since 1970-01-01 UTC.
    std::int64_t mtimeUtc = 0;
};

/// One entry of a folder listing.
struct DirEntry
{
    std::string name;
    /// A folder, or a link to one.
    bool isDir = false;
};

/// The file system: paths are case-sensitive and separated by '/' only. Failures are
/// answered as false, -1 or an empty result; nothing here logs.
class Files
{
public:
    /// listDir filter: only folders.
    static constexpr unsigned listDirectoriesOnly = 1;
    /// listDir filter: only files.
    static constexpr unsigned listFilesOnly = 2;
    /// listDir filter: also the folders that are otherwise left out ("CVS", ".svn", ".git", "dev").
    static constexpr unsigned listSkippedFolders = 4;
    /// Longest path deleteTree works on; a longer one, or one it would have to build, is refused.
    static constexpr std::size_t maxTreePathLength = 4096;

    virtual ~Files() = default;

    /// Opens an existing file (never a folder) for reading: a descriptor, or -1.
    /// Serves the file helpers' read handle and asynchronous reader.
    virtual int openRead(const char* path) = 0;
    /// Reads at the descriptor's position: the bytes read (fewer only at the end), -1 on failure.
    virtual std::int64_t read(int file, void* buffer, std::size_t count) = 0;
    /// Reads at offset without moving the position: the bytes read, -1 on failure.
    virtual std::int64_t readAt(int file, std::uint64_t offset, void* buffer, std::size_t count) = 0;
    /// Moves the position (origin 0 start, 1 current, 2 end): the new position, or -1.
    virtual std::int64_t seek(int file, std::int64_t offset, int origin) = 0;
    /// The open file's size; false on failure.
    virtual bool size(int file, std::uint64_t& size) = 0;
    virtual void close(int file) = 0;

    /// fopen for writing; the mode "wbT" (a temporary file) acts as "wb". Null on failure.
    /// Serves the file helpers' output file.
    virtual std::FILE* openWrite(const char* path, const char* mode) = 0;

    /// Serves the file helpers' existence tests and time stamps.
    virtual FileStatus stat(const char* path) = 0;
    /// Creates each folder named by a prefix of path that ends just before a '/', so the last
    /// part of a path without a final '/' is not made. Serves the file helpers and the
    /// run-time compiler's object folders.
    virtual void makeDirs(const char* path) = 0;
    /// Removes a file or a symbolic link, never a folder.
    virtual bool remove(const char* path) = 0;
    /// Removes an empty folder.
    virtual bool removeDir(const char* path) = 0;
    /// Renames, replacing an existing target file; across file systems the file is copied
    /// and the source removed.
    virtual bool move(const char* source, const char* target) = 0;
    /// Copies a file's bytes into target (created or emptied). True only when every byte
    /// was read and written and the target closed cleanly; with a source that cannot be
    /// opened nothing is created, and a file is never copied onto itself.
    virtual bool copy(const char* source, const char* target) = 0;

    /// The folder's entries in the system's order, never "." and "..", and under the
    /// filter flags above ("" lists the current folder). False when it cannot be read.
    /// Serves the file helpers' directory walk.
    virtual bool listDir(const char* path, unsigned filter, std::vector<DirEntry>& entries) = 0;
    /// Deletes the folder and everything in it, except the folders that listDir leaves out
    /// (so a folder holding one of them stays and the call fails). Never follows a symbolic
    /// link: a link is removed, not entered (a link given as path is removed when it names
    /// a folder). Files that cannot be deleted are added to undeletable (when given) and do
    /// not fail the call by themselves. True when the folder itself is gone and no
    /// sub-folder failed. Serves the file helpers' deleteTree.
    virtual bool deleteTree(const char* path, std::vector<std::string>* undeletable) = 0;
    /// Creates a new empty file folder/prefixXXXXXX.tmp with a name of its own; its path, or
    /// false.
    virtual bool makeTempFile(const char* folder, const char* prefix, std::string& path) = 0;

    /// The back end in use: the installed one, else the POSIX one.
    static Files& current();
    /// Installs a back end (null: back to the POSIX one); not owned.
    static void install(Files* backEnd);
};

} // namespace qz::platform::sys
