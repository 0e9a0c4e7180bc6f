#pragma once

#include "qz/container/Vector.h"
#include "qz/file/FileBuffer.h"
#include "qz/string/DynamicString.h"

#include <cstdint>
#include <memory>

namespace qz::file {

namespace package {
class IFilePackage;
}
struct ReadRequest;

/// The engine's virtual file system: asks its packages in the order they were added, the
/// first that delivers winning. It also keeps the read queue: a loader announces the
/// files it is about to read (enableQueue), each resolved once to its package and stored
/// location, and archives read the stored bytes of several queued files in one disk read.
/// The queue is advisory: any file may be read at any time.
///
/// Any thread may call it once all packages are added.
class FileManager
{
public:
    FileManager();
    /// Deletes every package.
    ~FileManager();
    FileManager(const FileManager&) = delete;
    FileManager& operator=(const FileManager&) = delete;

    /// Takes ownership and hands the package the queue as its read callback.
    void addPackage(package::IFilePackage* package);

    FileReadResult readFile(const qz::string::DynamicString& name);
    bool fileExists(const qz::string::DynamicString& name);
    bool isPackedFile(const qz::string::DynamicString& name);
    /// The first nonzero size any package gives; 0 when none.
    std::uint64_t getFileSize(const qz::string::DynamicString& name);
    bool writeFile(const char* name, const void* data, std::uint64_t size, bool createFolders);
    bool deleteFile(const char* name);
    /// Appends the names under folder (a final '/' is ignored), each once, in no order.
    void findFiles(qz::container::Vector<qz::string::DynamicString>& out, const char* folder, std::uint32_t flags);
    void sortByArchiveOrder(ReadRequest* requests, std::uint32_t count);
    bool getFileLocation(const qz::string::DynamicString& name, qz::string::DynamicString& path,
                         std::uint32_t& offset, std::uint32_t* size);

    /// Replaces any queue by these requests (read in array order), each resolved now.
    void enableQueue(const ReadRequest* requests, std::uint32_t count);
    /// Ends the queue once no package holds it any more.
    void disableQueue();

    class Impl;

private:
    std::unique_ptr<Impl> m_impl;
};

} // namespace qz::file
