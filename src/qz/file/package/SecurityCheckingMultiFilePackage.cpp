#include "qz/file/package/SecurityCheckingMultiFilePackage.h"

namespace qz::file::package {

using qz::string::DynamicString;

void SecurityCheckingMultiFilePackage::addPackage(IFilePackage* package, bool atFront)
{
    if (package == nullptr)
        return;
    package->setReadCallback(m_readCallback);
    m_packages.add(package, atFront);
}

void SecurityCheckingMultiFilePackage::removePackage(IFilePackage* package)
{
    m_packages.remove(package);
}

void SecurityCheckingMultiFilePackage::setReadCallback(IFilePackageReadCallback* callback)
{
    m_readCallback = callback;
    m_packages.setReadCallback(callback);
}

FileReadResult SecurityCheckingMultiFilePackage::readFile(const DynamicString& name)
{
    return m_packages.readFile(name);
}

bool SecurityCheckingMultiFilePackage::fileExists(const DynamicString& name)
{
    return m_packages.fileExists(name);
}

bool SecurityCheckingMultiFilePackage::isPackedFile(const DynamicString& name)
{
    return m_packages.isPackedFile(name);
}

std::uint64_t SecurityCheckingMultiFilePackage::getFileSize(const DynamicString& name)
{
    return m_packages.getFileSize(name);
}

bool SecurityCheckingMultiFilePackage::writeFile(const char* name, const void* data, std::uint64_t size,
                                                 bool createFolders)
{
    return m_packages.writeFile(name, data, size, createFolders);
}

bool SecurityCheckingMultiFilePackage::deleteFile(const char* name)
{
    return m_packages.deleteFile(name);
}

void SecurityCheckingMultiFilePackage::sortByArchiveOrder(ReadRequest* requests, std::uint32_t count)
{
    m_packages.sortByArchiveOrder(requests, count);
}

void SecurityCheckingMultiFilePackage::appendFileNames(qz::container::Vector<DynamicString>&)
{
}

void SecurityCheckingMultiFilePackage::findFiles(FoundFileMap& found, const char* folder, std::uint32_t flags)
{
    m_packages.findFiles(found, folder, flags);
}

bool SecurityCheckingMultiFilePackage::getFileLocation(const DynamicString& name, DynamicString& path,
                                                       std::uint32_t& offset, std::uint32_t* size)
{
    return m_packages.getFileLocation(name, path, offset, size);
}

bool SecurityCheckingMultiFilePackage::resolveQueuedRead(const DynamicString& name, QueuedReadLocation& location)
{
    return m_packages.resolveQueuedRead(name, location);
}

} // namespace qz::file::package
