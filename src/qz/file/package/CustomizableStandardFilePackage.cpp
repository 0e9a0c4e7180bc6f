#include "qz/file/package/CustomizableStandardFilePackage.h"

#include "platform/sys/Files.h"
#include "qz/sys/file/BasePath.h"
#include "qz/sys/file/DirectoryIterator.h"
#include "qz/sys/file/FileUtil.h"

#include <cstdio>
#include <cstring>

namespace qz::file::package {

using qz::platform::sys::Files;
using qz::string::DynamicString;

namespace {

/// Whole files are read into one buffer sized by 32 bits.
constexpr std::uint64_t maxFileSize = 0xFFFFFFFFu;

bool hasParentSegment(const char* name)
{
    const char* segment = name;
    for (const char* p = name;; ++p) {
        if (*p == '/' || *p == '\\' || *p == '\0') {
            if (p - segment == 2 && segment[0] == '.' && segment[1] == '.')
                return true;
            if (*p == '\0')
                return false;
            segment = p + 1;
        }
    }
}

/// Reads size bytes at the start of file; false on a short read.
bool readWhole(Files& files, int file, std::uint8_t* destination, std::uint64_t size)
{
    std::uint64_t done = 0;
    while (done < size) {
        const std::int64_t got = files.readAt(file, done, destination + done, static_cast<std::size_t>(size - done));
        if (got <= 0)
            return false;
        done += static_cast<std::uint64_t>(got);
    }
    return true;
}

} // namespace

CustomizableStandardFilePackage::CustomizableStandardFilePackage(const char* root, const Exclusions& exclusions)
    : m_root(root != nullptr ? root : ""), m_exclusions(exclusions)
{
    if (m_root == "./")
        m_root.clear();
}

CustomizableStandardFilePackage::~CustomizableStandardFilePackage() = default;

bool CustomizableStandardFilePackage::isExcluded(const char* name) const
{
    const std::size_t length = std::strlen(name);
    for (const DynamicString& prefix : m_exclusions.prefixes) {
        const std::size_t prefixLength = static_cast<std::size_t>(prefix.getLength());
        if (length >= prefixLength && std::memcmp(name, prefix.getChars(), prefixLength) == 0)
            return true;
    }
    for (const DynamicString& substring : m_exclusions.substrings) {
        if (std::strstr(name, substring.getChars()) != nullptr)
            return true;
    }
    return false;
}

bool CustomizableStandardFilePackage::makeFullPath(const char* name, std::string& path) const
{
    path = qz::sys::file::getBasePath();
    path += m_root;
    path += name;
    return path.size() <= maxPathLength;
}

bool CustomizableStandardFilePackage::isWritableName(const char* name) const
{
    return name != nullptr && name[0] != '/' && name[0] != '\\' && std::strchr(name, ':') == nullptr &&
           !hasParentSegment(name) && !isExcluded(name);
}

void CustomizableStandardFilePackage::setReadCallback(IFilePackageReadCallback* callback)
{
    m_readCallback = callback;
}

FileReadResult CustomizableStandardFilePackage::readFile(const DynamicString& name)
{
    std::string path;
    if (!makeFullPath(name.getChars(), path))
        return FileReadResult();
    Files& files = Files::current();
    const int file = files.openRead(path.c_str());
    if (file < 0)
        return FileReadResult();
    FileReadResult result;
    std::uint64_t size = 0;
    if (files.size(file, size) && size > 0 && size <= maxFileSize) {
        FileBufferRef buffer = createFileBuffer(size);
        if (buffer && readWhole(files, file, buffer.getData(), size)) {
            result.buffer = std::move(buffer);
            result.size = size;
        }
    }
    files.close(file);
    return result;
}

bool CustomizableStandardFilePackage::fileExists(const DynamicString& name)
{
    std::string path;
    return !isExcluded(name.getChars()) && makeFullPath(name.getChars(), path) &&
           Files::current().stat(path.c_str()).exists;
}

bool CustomizableStandardFilePackage::isPackedFile(const DynamicString&)
{
    return false;
}

std::uint64_t CustomizableStandardFilePackage::getFileSize(const DynamicString& name)
{
    const qz::platform::sys::FileStatus status = Files::current().stat(name.getChars());
    return status.exists && status.size <= maxFileSize ? status.size : 0;
}

bool CustomizableStandardFilePackage::writeFile(const char* name, const void* data, std::uint64_t size,
                                                bool createFolders)
{
    if (!isWritableName(name) || size > maxFileSize || (data == nullptr && size > 0))
        return false;
    std::string path = qz::sys::file::getBasePath() + m_root + name;
    Files& files = Files::current();
    if (createFolders)
        files.makeDirs(path.c_str());
    // Undo history is scratch data the system need not flush.
    const char* mode = path.find("/undo_history/") != std::string::npos ? "wbT" : "wb";
    std::FILE* file = files.openWrite(path.c_str(), mode);
    if (file == nullptr)
        return false;
    const bool written = size == 0 || std::fwrite(data, 1, static_cast<std::size_t>(size), file) == size;
    return std::fclose(file) == 0 && written;
}

bool CustomizableStandardFilePackage::deleteFile(const char* name)
{
    std::string path;
    return isWritableName(name) && makeFullPath(name, path) && qz::sys::file::deleteFile(path.c_str());
}

void CustomizableStandardFilePackage::sortByArchiveOrder(ReadRequest*, std::uint32_t)
{
}

void CustomizableStandardFilePackage::appendFileNames(qz::container::Vector<DynamicString>&)
{
}

void CustomizableStandardFilePackage::findFiles(FoundFileMap& found, const char* folder, std::uint32_t flags)
{
    if (folder == nullptr)
        folder = "";
    std::string searchPath = qz::sys::file::getBasePath() + m_root;
    if (!searchPath.empty() && searchPath.back() != '/' && searchPath.back() != '\\' && folder[0] != '\0')
        searchPath += '/';
    searchPath += folder;
    // Names that would be cut are skipped; this also ends descent through link loops.
    if (searchPath.size() > maxPathLength || isExcluded(searchPath.c_str()))
        return;

    qz::sys::file::DirectoryIterator iterator;
    iterator.open(searchPath.c_str(), 0);
    std::string relative;
    while (const qz::sys::file::DirectoryEntry* entry = iterator.next()) {
        relative = folder;
        if (!relative.empty())
            relative += '/';
        relative += entry->name.getChars();
        if (relative.size() > maxPathLength || isExcluded(relative.c_str()))
            continue;
        if (entry->isDirectory) {
            if ((flags & SkipFolders) == 0)
                found.emplace(DynamicString(relative.c_str()), this);
            if ((flags & NoRecursion) == 0)
                findFiles(found, relative.c_str(), flags);
        } else if ((flags & SkipFiles) == 0) {
            found.emplace(DynamicString(relative.c_str()), this);
        }
    }
}

bool CustomizableStandardFilePackage::getFileLocation(const DynamicString& name, DynamicString& path,
                                                      std::uint32_t& offset, std::uint32_t* size)
{
    std::string full;
    if (!makeFullPath(name.getChars(), full))
        return false;
    Files& files = Files::current();
    const int file = files.openRead(full.c_str());
    if (file < 0)
        return false;
    std::uint64_t fileSize = 0;
    if (!files.size(file, fileSize))
        fileSize = 0;
    files.close(file);
    path = DynamicString(full.c_str());
    offset = 0;
    if (size != nullptr)
        *size = static_cast<std::uint32_t>(fileSize);
    return true;
}

bool CustomizableStandardFilePackage::resolveQueuedRead(const DynamicString&, QueuedReadLocation&)
{
    return false;
}

} // namespace qz::file::package
