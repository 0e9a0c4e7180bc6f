#pragma once

#include "qz/file/package/PackageList.h"

namespace qz::file::package {

/// The top-level package: an ordered list of packages (archives, then the loose folder,
/// with a mod archive in front of all) answered first come, first served. The mounting
/// order is the read priority of the whole game. No lock: the list is filled while the
/// data is mounted and only read afterwards; each package guards itself.
class SecurityCheckingMultiFilePackage : public IFilePackage
{
public:
    SecurityCheckingMultiFilePackage() = default;
    /// Deletes every package it holds.
    ~SecurityCheckingMultiFilePackage() override = default;

    /// Takes ownership (null is ignored) and hands it the read callback; at the front of
    /// all others when atFront is set.
    void addPackage(IFilePackage* package, bool atFront);
    /// Gives the package back to the caller; one not held is ignored.
    void removePackage(IFilePackage* package);

    void setReadCallback(IFilePackageReadCallback* callback) override;
    FileReadResult readFile(const qz::string::DynamicString& name) override;
    bool fileExists(const qz::string::DynamicString& name) override;
    bool isPackedFile(const qz::string::DynamicString& name) override;
    std::uint64_t getFileSize(const qz::string::DynamicString& name) override;
    bool writeFile(const char* name, const void* data, std::uint64_t size, bool createFolders) override;
    bool deleteFile(const char* name) override;
    void sortByArchiveOrder(ReadRequest* requests, std::uint32_t count) override;
    /// Adds nothing: the aggregate lists no names of its own.
    void appendFileNames(qz::container::Vector<qz::string::DynamicString>& names) override;
    void findFiles(FoundFileMap& found, const char* folder, std::uint32_t flags) override;
    bool getFileLocation(const qz::string::DynamicString& name, qz::string::DynamicString& path,
                         std::uint32_t& offset, std::uint32_t* size) override;
    bool resolveQueuedRead(const qz::string::DynamicString& name, QueuedReadLocation& location) override;

private:
    IFilePackageReadCallback* m_readCallback = nullptr;
    PackageList m_packages;
};

} // namespace qz::file::package
