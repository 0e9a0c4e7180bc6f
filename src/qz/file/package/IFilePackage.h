#pragma once

#include "qz/container/Vector.h"
#include "qz/file/FileBuffer.h"
#include "qz/string/DynamicString.h"

#include <cstdint>
#include <functional>
#include <unordered_map>

namespace qz::file {
struct QueuedRead;
struct ReadRequest;
}

namespace qz::file::package {

class IFilePackage;

/// findFiles flags.
enum FindFlags : std::uint32_t
{
    /// Files are not reported.
    SkipFiles = 1,
    /// Folders are not reported (they are still searched).
    SkipFolders = 2,
    /// Only the named folder itself is searched.
    NoRecursion = 4,
};

/// Interned names are equal exactly when they share one record.
struct InternedNameHash
{
    std::size_t operator()(const qz::string::DynamicString& name) const noexcept
    {
        return std::hash<const char*>()(name.getChars());
    }
};

/// Names found by findFiles and the package that reported each first. Insert with
/// emplace, which keeps an existing entry.
using FoundFileMap = std::unordered_map<qz::string::DynamicString, IFilePackage*, InternedNameHash>;

/// Where a queued read will find its stored bytes.
struct QueuedReadLocation
{
    IFilePackage* package = nullptr;
    std::uint32_t offset = 0;
    std::uint32_t storedSize = 0;
};

/// How a package sees the file manager's queue of reads that are about to come.
class IFilePackageReadCallback
{
public:
    virtual ~IFilePackageReadCallback() = default;
    /// The entries from the queue's position to its end (first stored in first); 0 when no
    /// queue is active. A nonzero answer pins the queue until releaseQueuedReads.
    virtual std::int32_t getQueuedReads(const QueuedRead*& first) = 0;
    /// Called once after every nonzero getQueuedReads.
    virtual void releaseQueuedReads() = 0;
};

/// A source of files: a loose folder, a package archive or an aggregate of packages.
class IFilePackage
{
public:
    virtual ~IFilePackage() = default;

    virtual void setReadCallback(IFilePackageReadCallback* callback) = 0;
    /// The whole file, or the empty result.
    virtual FileReadResult readFile(const qz::string::DynamicString& name) = 0;
    virtual bool fileExists(const qz::string::DynamicString& name) = 0;
    /// Whether the name is an entry of an archive.
    virtual bool isPackedFile(const qz::string::DynamicString& name) = 0;
    /// 0 when unknown.
    virtual std::uint64_t getFileSize(const qz::string::DynamicString& name) = 0;
    /// False when this package cannot store the file.
    virtual bool writeFile(const char* name, const void* data, std::uint64_t size, bool createFolders) = 0;
    virtual bool deleteFile(const char* name) = 0;
    /// Stamps each request with this package's archive offset and sorts them (see
    /// sortByOrderKeyAndOffset); a package without offsets leaves them alone.
    virtual void sortByArchiveOrder(ReadRequest* requests, std::uint32_t count) = 0;
    /// Appends every file name the package holds; only archives add anything.
    virtual void appendFileNames(qz::container::Vector<qz::string::DynamicString>& names) = 0;
    /// Adds the files (and folders) under folder, each with this package as owner.
    virtual void findFiles(FoundFileMap& found, const char* folder, std::uint32_t flags) = 0;
    /// A real file and offset at which the file's bytes lie unaltered; false when there is
    /// none. size may be null.
    virtual bool getFileLocation(const qz::string::DynamicString& name, qz::string::DynamicString& path,
                                 std::uint32_t& offset, std::uint32_t* size) = 0;
    /// Where a queued read will find its stored bytes; false when not held here.
    virtual bool resolveQueuedRead(const qz::string::DynamicString& name, QueuedReadLocation& location) = 0;
};

} // namespace qz::file::package
