#include "qz/file/package/PackageList.h"

namespace qz::file::package {

PackageList::~PackageList()
{
    for (IFilePackage* package : m_packages)
        delete package;
}

void PackageList::add(IFilePackage* package, bool atFront)
{
    if (atFront)
        m_packages.insertRange(m_packages.begin(), &package, &package + 1);
    else
        m_packages.pushBack(package);
}

bool PackageList::remove(IFilePackage* package)
{
    return m_packages.remove(package);
}

void PackageList::setReadCallback(IFilePackageReadCallback* callback)
{
    for (IFilePackage* package : m_packages)
        package->setReadCallback(callback);
}

FileReadResult PackageList::readFile(const qz::string::DynamicString& name)
{
    for (IFilePackage* package : m_packages) {
        FileReadResult result = package->readFile(name);
        if (result.isValid())
            return result;
    }
    return FileReadResult();
}

bool PackageList::fileExists(const qz::string::DynamicString& name)
{
    for (IFilePackage* package : m_packages) {
        if (package->fileExists(name))
            return true;
    }
    return false;
}

bool PackageList::isPackedFile(const qz::string::DynamicString& name)
{
    for (IFilePackage* package : m_packages) {
        if (package->isPackedFile(name))
            return true;
    }
    return false;
}

std::uint64_t PackageList::getFileSize(const qz::string::DynamicString& name)
{
    for (IFilePackage* package : m_packages) {
        if (const std::uint64_t size = package->getFileSize(name))
            return size;
    }
    return 0;
}

bool PackageList::writeFile(const char* name, const void* data, std::uint64_t size, bool createFolders)
{
    for (IFilePackage* package : m_packages) {
        if (package->writeFile(name, data, size, createFolders))
            return true;
    }
    return false;
}

bool PackageList::deleteFile(const char* name)
{
    for (IFilePackage* package : m_packages) {
        if (package->deleteFile(name))
            return true;
    }
    return false;
}

void PackageList::sortByArchiveOrder(ReadRequest* requests, std::uint32_t count)
{
    for (std::uint32_t i = m_packages.size(); i > 0; --i)
        m_packages[i - 1]->sortByArchiveOrder(requests, count);
}

void PackageList::findFiles(FoundFileMap& found, const char* folder, std::uint32_t flags)
{
    for (IFilePackage* package : m_packages)
        package->findFiles(found, folder, flags);
}

bool PackageList::getFileLocation(const qz::string::DynamicString& name, qz::string::DynamicString& path,
                                  std::uint32_t& offset, std::uint32_t* size)
{
    for (IFilePackage* package : m_packages) {
        if (package->getFileLocation(name, path, offset, size))
            return true;
    }
    return false;
}

bool PackageList::resolveQueuedRead(const qz::string::DynamicString& name, QueuedReadLocation& location)
{
    for (IFilePackage* package : m_packages) {
        if (package->resolveQueuedRead(name, location))
            return true;
    }
    return false;
}

} // namespace qz::file::package
