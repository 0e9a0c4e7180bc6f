#include "platform/sys/Files.h"

#include "platform/sys/ServiceSlot.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qz::platform::sys {

namespace {

constexpr std::size_t copyChunkSize = 16384;

/// Version-control folders and the developers' "dev" folder: walks leave them alone unless
/// asked, and deleteTree never enters them.
bool isSkippedFolderName(const char* name)
{
    return std::strcmp(name, "CVS") == 0 || std::strcmp(name, ".svn") == 0 ||
           std::strcmp(name, ".git") == 0 || std::strcmp(name, "dev") == 0;
}

bool isDotName(const char* name)
{
    return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
}

bool writeAll(int file, const char* bytes, std::size_t count)
{
    while (count > 0) {
        const ssize_t written = ::write(file, bytes, count);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes += written;
        count -= static_cast<std::size_t>(written);
    }
    return true;
}

/// One entry of a folder being deleted, read before anything in it is removed.
struct TreeEntry
{
    std::string name;
    /// Following links, as a listing sees it.
    bool listedAsDir = false;
    /// The entry itself is a folder (not a link to one).
    bool isRealDir = false;
};

class PosixFiles : public Files
{
public:
    int openRead(const char* path) override
    {
        const int file = ::open(path, O_RDONLY | O_CLOEXEC);
        if (file < 0) {
            return -1;
        }
        // A folder opens for reading here but is no file to read.
        struct stat status;
        if (::fstat(file, &status) != 0 || S_ISDIR(status.st_mode)) {
            ::close(file);
            return -1;
        }
        return file;
    }

    std::int64_t read(int file, void* buffer, std::size_t count) override
    {
        std::size_t done = 0;
        while (done < count) {
            const ssize_t got = ::read(file, static_cast<char*>(buffer) + done, count - done);
            if (got < 0) {
                if (errno == EINTR) {
                    continue;
                }
                return done > 0 ? static_cast<std::int64_t>(done) : -1;
            }
            if (got == 0) {
                break;
            }
            done += static_cast<std::size_t>(got);
        }
        return static_cast<std::int64_t>(done);
    }

    std::int64_t readAt(int file, std::uint64_t offset, void* buffer, std::size_t count) override
    {
        if (offset > static_cast<std::uint64_t>(INT64_MAX)) {
            return -1;
        }
        std::size_t done = 0;
        while (done < count) {
            const ssize_t got = ::pread(file, static_cast<char*>(buffer) + done, count - done,
                                        static_cast<off_t>(offset + done));
            if (got < 0) {
                if (errno == EINTR) {
                    continue;
                }
                return done > 0 ? static_cast<std::int64_t>(done) : -1;
            }
            if (got == 0) {
                break;
            }
            done += static_cast<std::size_t>(got);
        }
        return static_cast<std::int64_t>(done);
    }

    std::int64_t seek(int file, std::int64_t offset, int origin) override
    {
        const int whence = origin == 1 ? SEEK_CUR : origin == 2 ? SEEK_END : SEEK_SET;
        const off_t position = ::lseek(file, static_cast<off_t>(offset), whence);
        return position < 0 ? -1 : static_cast<std::int64_t>(position);
    }

    bool size(int file, std::uint64_t& size) override
    {
        struct stat status;
        if (::fstat(file, &status) != 0) {
            return false;
        }
        size = static_cast<std::uint64_t>(status.st_size);
        return true;
    }

    void close(int file) override
    {
        if (file >= 0) {
            ::close(file);
        }
    }

    std::FILE* openWrite(const char* path, const char* mode) override
    {
        // A temporary file ("T") is a flushing hint only; the file is written the same way.
        if (std::strcmp(mode, "wbT") == 0) {
            mode = "wb";
        }
        return std::fopen(path, mode);
    }

    FileStatus stat(const char* path) override
    {
        FileStatus result;
        struct stat status;
        if (::stat(path, &status) != 0) {
            return result;
        }
        result.exists = true;
        result.isDir = S_ISDIR(status.st_mode);
        result.size = static_cast<std::uint64_t>(status.st_size);
        result.mtimeUtc = static_cast<std::int64_t>(status.st_mtime);
        return result;
    }

    void makeDirs(const char* path) override
    {
        std::string prefix;
        for (const char* c = path; *c != '\0'; ++c) {
            if (*c == '/' && !prefix.empty()) {
                ::mkdir(prefix.c_str(), 0777);
            }
            prefix.push_back(*c);
        }
    }

    bool remove(const char* path) override
    {
        // unlink also takes links to folders, which are files of their own.
        return ::unlink(path) == 0;
    }

    bool removeDir(const char* path) override { return ::rmdir(path) == 0; }

    bool move(const char* source, const char* target) override
    {
        if (::rename(source, target) == 0) {
            return true;
        }
        if (errno != EXDEV) {
            return false;
        }
        return copy(source, target) && ::unlink(source) == 0;
    }

    bool copy(const char* source, const char* target) override
    {
        const int from = openRead(source);
        if (from < 0) {
            return false;
        }
        // Opening the source again as the target would empty it before a byte is read.
        struct stat fromStatus;
        struct stat toStatus;
        if (::fstat(from, &fromStatus) != 0 ||
            (::stat(target, &toStatus) == 0 && toStatus.st_dev == fromStatus.st_dev &&
             toStatus.st_ino == fromStatus.st_ino)) {
            ::close(from);
            return false;
        }
        const int to = ::open(target, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (to < 0) {
            ::close(from);
            return false;
        }
        bool ok = true;
        char chunk[copyChunkSize];
        for (;;) {
            const std::int64_t got = read(from, chunk, sizeof(chunk));
            if (got < 0) {
                ok = false;
                break;
            }
            if (!writeAll(to, chunk, static_cast<std::size_t>(got))) {
                ok = false;
                break;
            }
            if (static_cast<std::size_t>(got) < sizeof(chunk)) {
                break;
            }
        }
        ::close(from);
        if (::close(to) != 0) {
            ok = false;
        }
        return ok;
    }

    bool listDir(const char* path, unsigned filter, std::vector<DirEntry>& entries) override
    {
        DIR* folder = ::opendir(*path == '\0' ? "." : path);
        if (folder == nullptr) {
            return false;
        }
        const int folderFile = ::dirfd(folder);
        while (const dirent* entry = ::readdir(folder)) {
            if (isDotName(entry->d_name)) {
                continue;
            }
            const bool isDir = isFolderAt(folderFile, entry);
            if (isDir) {
                if ((filter & listFilesOnly) != 0) {
                    continue;
                }
                if ((filter & listSkippedFolders) == 0 && isSkippedFolderName(entry->d_name)) {
                    continue;
                }
            } else if ((filter & listDirectoriesOnly) != 0) {
                continue;
            }
            entries.push_back(DirEntry{entry->d_name, isDir});
        }
        ::closedir(folder);
        return true;
    }

    bool deleteTree(const char* path, std::vector<std::string>* undeletable) override
    {
        if (std::strlen(path) > maxTreePathLength) {
            return false;
        }
        // A final '/' would make the system resolve a link given as the tree.
        std::string tree(path);
        while (tree.size() > 1 && tree.back() == '/') {
            tree.pop_back();
        }
        struct stat status;
        if (::lstat(tree.c_str(), &status) != 0) {
            return false;
        }
        if (S_ISLNK(status.st_mode)) {
            // The link goes, never what it points to.
            struct stat target;
            return ::stat(tree.c_str(), &target) == 0 && S_ISDIR(target.st_mode) && ::unlink(tree.c_str()) == 0;
        }
        bool ok = true;
        const int folder = ::open(tree.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (folder >= 0) {
            ok = deleteContents(folder, std::string(path), undeletable);
        }
        return ::rmdir(tree.c_str()) == 0 && ok;
    }

    bool makeTempFile(const char* folder, const char* prefix, std::string& path) override
    {
        static constexpr const char suffix[] = ".tmp";
        std::string pattern(folder);
        if (!pattern.empty() && pattern.back() != '/') {
            pattern.push_back('/');
        }
        pattern += prefix;
        pattern += "XXXXXX";
        pattern += suffix;
        const int file = ::mkstemps(pattern.data(), sizeof(suffix) - 1);
        if (file < 0) {
            return false;
        }
        ::close(file);
        path = pattern;
        return true;
    }

private:
    static bool isFolderAt(int folderFile, const dirent* entry)
    {
        if (entry->d_type == DT_DIR) {
            return true;
        }
        if (entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN) {
            return false;
        }
        struct stat status;
        return ::fstatat(folderFile, entry->d_name, &status, 0) == 0 && S_ISDIR(status.st_mode);
    }

    /// Deletes what the open folder holds (the descriptor is taken over); path is its name
    /// for building the entries' paths. True when no sub-folder failed.
    bool deleteContents(int folderFile, const std::string& path, std::vector<std::string>* undeletable)
    {
        DIR* folder = ::fdopendir(folderFile);
        if (folder == nullptr) {
            ::close(folderFile);
            return true;
        }
        // Read everything first: removing entries while reading leaves it open which ones
        // the rest of the reading still returns.
        std::vector<TreeEntry> entries;
        while (const dirent* entry = ::readdir(folder)) {
            if (isDotName(entry->d_name)) {
                continue;
            }
            TreeEntry item;
            item.name = entry->d_name;
            item.listedAsDir = isFolderAt(folderFile, entry);
            struct stat status;
            item.isRealDir = ::fstatat(folderFile, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
                             S_ISDIR(status.st_mode);
            entries.push_back(std::move(item));
        }

        bool ok = true;
        for (const TreeEntry& entry : entries) {
            if (entry.listedAsDir && isSkippedFolderName(entry.name.c_str())) {
                continue;
            }
            std::string full = path;
            if (full.empty() || full.back() != '/') {
                full.push_back('/');
            }
            full += entry.name;
            if (full.size() > maxTreePathLength) {
                ok = false;
                continue;
            }
            if (entry.isRealDir) {
                bool childOk = true;
                const int child = ::openat(folderFile, entry.name.c_str(),
                                           O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
                if (child >= 0) {
                    childOk = deleteContents(child, full, undeletable);
                }
                if (::unlinkat(folderFile, entry.name.c_str(), AT_REMOVEDIR) != 0 || !childOk) {
                    ok = false;
                }
            } else if (::unlinkat(folderFile, entry.name.c_str(), 0) != 0 && undeletable != nullptr) {
                undeletable->push_back(full);
            }
        }
        ::closedir(folder);
        return ok;
    }
};

ServiceSlot<Files, PosixFiles> slot;

} // namespace

Files& Files::current()
{
    return slot.get();
}

void Files::install(Files* backEnd)
{
    slot.install(backEnd);
}

} // namespace qz::platform::sys
