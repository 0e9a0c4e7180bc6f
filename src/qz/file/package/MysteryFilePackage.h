#pragma once

#include "qz/file/package/IFilePackage.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace qz::sys::file {
class FileHandle;
}

namespace qz::file {

/// One entry of an archive's index.
struct ArchiveEntry
{
    qz::string::DynamicString name;
    /// Absolute position of the stored bytes in the archive file.
    std::uint32_t offset = 0;
    std::uint32_t unpackedSize = 0;
    std::uint32_t storedSize = 0;
    /// Fletcher-32 of the stored bytes (version 2 archives).
    std::uint32_t checksum = 0;
    /// Bit 0: stored as is; bit 1: zlib stream; neither: LZF stream.
    std::uint8_t flags = 0;
};

} // namespace qz::file

namespace qz::file::package {

/// How an archive reads its file from disk; tests count the reads through their own.
class IArchiveReader
{
public:
    virtual ~IArchiveReader() = default;
    /// One positioned read: the bytes read (fewer at the end of the file, 0 on failure).
    virtual std::uint32_t readAt(qz::sys::file::FileHandle& file, std::uint64_t position, void* destination,
                                 std::uint32_t count) = 0;
};

/// One package archive (".qzq"): an index of names, then each entry's stored bytes,
/// checked (version 2) and decompressed (zlib or LZF) on reading. Reads go through a 1 MiB
/// read-ahead window; when the file manager's read queue shows that the next files lie
/// right behind the current one, one disk read fetches them all.
///
/// The index is checked when the archive is opened: an index larger than the file, an entry
/// count the index cannot hold or an entry whose bytes pass the end of the file refuse the
/// whole archive. Reads of one archive are serialised by its lock; lookups take none.
class MysteryFilePackage : public IFilePackage
{
public:
    /// Called with the archive's path when a required archive is missing, its header or
    /// index is invalid, or an entry fails its checksum or decompression.
    using ErrorCallback = void (*)(const char* path);

    /// Size of the read-ahead window.
    static constexpr std::uint32_t windowSize = 0x100000;

    /// Opens base folder + name. Without an error callback failures are logged. reader
    /// (not owned) replaces the disk reads when given.
    MysteryFilePackage(const char* name, bool mayBeMissing, ErrorCallback errorCallback,
                       IArchiveReader* reader = nullptr);
    ~MysteryFilePackage() override;

    /// Whether the index holds at least one name.
    bool hasFiles() const;
    /// Fletcher-32 of the whole archive file; 0 for an empty or unopened file.
    std::uint32_t computeArchiveChecksum();
    /// The archive's path (base folder and name).
    const std::string& getPath() const;

    void setReadCallback(IFilePackageReadCallback* callback) override;
    FileReadResult readFile(const qz::string::DynamicString& name) override;
    bool fileExists(const qz::string::DynamicString& name) override;
    bool isPackedFile(const qz::string::DynamicString& name) override;
    /// The unpacked size; 0 for an unknown name.
    std::uint64_t getFileSize(const qz::string::DynamicString& name) override;
    bool writeFile(const char* name, const void* data, std::uint64_t size, bool createFolders) override;
    bool deleteFile(const char* name) override;
    void sortByArchiveOrder(ReadRequest* requests, std::uint32_t count) override;
    /// Every entry's name, in index order.
    void appendFileNames(qz::container::Vector<qz::string::DynamicString>& names) override;
    /// Archives report no folders; only NoRecursion is honoured.
    void findFiles(FoundFileMap& found, const char* folder, std::uint32_t flags) override;
    /// Only for entries stored as is.
    bool getFileLocation(const qz::string::DynamicString& name, qz::string::DynamicString& path,
                         std::uint32_t& offset, std::uint32_t* size) override;
    bool resolveQueuedRead(const qz::string::DynamicString& name, QueuedReadLocation& location) override;

private:
    struct State;

    const ArchiveEntry* findEntry(const qz::string::DynamicString& name) const;
    /// Opens the file and loads the index; false when the archive is unusable.
    bool open(bool mayBeMissing);
    bool loadIndex();
    void reportError() const;
    /// Fills input with the entry's stored bytes, through the window; under the lock.
    bool readStoredBytes(const ArchiveEntry& entry, std::uint8_t* input);
    /// The length of the window refill at start for the entry, widened over the queued
    /// entries that follow it in this archive.
    std::uint64_t planRefill(const ArchiveEntry& entry, std::uint64_t start, std::uint64_t remaining);

    std::unique_ptr<State> m_state;
};

} // namespace qz::file::package
