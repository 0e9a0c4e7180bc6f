#pragma once

#include "qz/file/package/IFilePackage.h"

namespace qz::file::package {

/// An owned, ordered list of packages and the rules by which the file manager and the
/// package aggregate ask them: the first package that answers wins. Not locked: the list
/// is filled before it is shared and only read afterwards.
class PackageList
{
public:
    PackageList() = default;
    /// Deletes every package held.
    ~PackageList();
    PackageList(const PackageList&) = delete;
    PackageList& operator=(const PackageList&) = delete;

    /// Takes ownership; at the front when atFront is set.
    void add(IFilePackage* package, bool atFront);
    /// Removes the first occurrence without deleting it; false when absent.
    bool remove(IFilePackage* package);
    std::uint32_t size() const { return m_packages.size(); }
    IFilePackage* operator[](std::uint32_t index) const { return m_packages[index]; }

    void setReadCallback(IFilePackageReadCallback* callback);
    /// The first answer that carries data; every other buffer is dropped at once.
    FileReadResult readFile(const qz::string::DynamicString& name);
    bool fileExists(const qz::string::DynamicString& name);
    bool isPackedFile(const qz::string::DynamicString& name);
    /// The first nonzero size.
    std::uint64_t getFileSize(const qz::string::DynamicString& name);
    bool writeFile(const char* name, const void* data, std::uint64_t size, bool createFolders);
    bool deleteFile(const char* name);
    /// From the last package to the first, so the first package's order decides.
    void sortByArchiveOrder(ReadRequest* requests, std::uint32_t count);
    /// In order, so the first package owns a name that several report.
    void findFiles(FoundFileMap& found, const char* folder, std::uint32_t flags);
    bool getFileLocation(const qz::string::DynamicString& name, qz::string::DynamicString& path,
                         std::uint32_t& offset, std::uint32_t* size);
    bool resolveQueuedRead(const qz::string::DynamicString& name, QueuedReadLocation& location);

private:
    qz::container::Vector<IFilePackage*> m_packages;
};

} // namespace qz::file::package
