#pragma once

#include <cstdint>

namespace qz::string {
class TemporaryHeapString;
}

namespace qz::sys::file {

// File operations beneath the virtual file system and the tools. Paths of
// longPathLength characters or more are read strictly as UTF-8: a malformed sequence
// stands for U+FFFD, never for the bytes it is made of. None of these logs.

/// Paths at least this long take the strict UTF-8 reading.
constexpr std::uint32_t longPathLength = 200;

/// Whether something (a file or a folder) exists at path.
bool fileExists(const char* path);
/// Copies source's bytes to target (created or emptied). True only when the whole file was
/// copied; with a missing source nothing is created.
bool copyFile(const char* source, const char* target);
/// Deletes a file (never a folder).
bool deleteFile(const char* path);
/// Removes an empty folder.
bool removeDirectory(const char* path);
/// Moves a file, replacing an existing target, copying across file systems.
bool moveFile(const char* source, const char* target);
/// Deletes the folder path and everything below it, apart from "CVS", ".svn", ".git" and
/// "dev" folders, whose presence makes the call fail. Symbolic links are removed, never
/// followed; a path over 4096 characters, or one that the walk would have to make longer
/// than that, is refused. Each file that cannot be deleted appends "Unable to delete file
/// <path>\n" to errorText (when given) without failing the call by itself. True when the
/// folder is gone and no sub-folder failed.
bool deleteTree(const char* path, qz::string::TemporaryHeapString* errorText);
/// Creates each folder named by a prefix of path that ends just before a '/': a/b/c makes a
/// and a/b, a/b/c/ also a/b/c.
void createDirectories(const char* path);
/// Creates a new empty file "./qzXXXXXX.tmp" in the current folder and gives its name.
bool getTempFileName(qz::string::TemporaryHeapString& name);
/// The folder that holds the user's application-data folder of the game, with a final '/';
/// "" when it cannot be found. Worked out on the first call and kept.
const char* getAppDataFolder();
/// The file's last write time in seconds since 1970-01-01 UTC, or -1 when the file cannot
/// be found.
std::int32_t getFileTimeStamp(const char* path);
/// Whether a's time stamp is greater than b's.
bool isNewer(const char* a, const char* b);

} // namespace qz::sys::file
