#pragma once

#include "qz/file/ReadRequest.h"
#include "qz/file/package/IFilePackage.h"

#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace qz::file::test {

/// A package over files held in memory. Each read asks the read callback for the queue and
/// notes what it saw, as an archive would.
class MemoryFilePackage : public package::IFilePackage
{
public:
    std::map<std::string, std::string> files;
    package::IFilePackageReadCallback* callback = nullptr;
    /// Queue length and first queued name seen by the last read (-1: no callback).
    std::int32_t lastQueuedCount = -1;
    std::string lastQueuedName;
    std::vector<std::string> reads;

    void setReadCallback(package::IFilePackageReadCallback* readCallback) override { callback = readCallback; }
    FileReadResult readFile(const qz::string::DynamicString& name) override
    {
        reads.emplace_back(name.getChars());
        if (callback != nullptr) {
            const QueuedRead* first = nullptr;
            lastQueuedCount = callback->getQueuedReads(first);
            lastQueuedName = lastQueuedCount > 0 ? first->name.getChars() : "";
            if (lastQueuedCount > 0)
                callback->releaseQueuedReads();
        }
        const auto found = files.find(name.getChars());
        if (found == files.end() || found->second.empty())
            return FileReadResult();
        FileReadResult result;
        result.buffer = createFileBuffer(found->second.size());
        std::memcpy(result.buffer.getData(), found->second.data(), found->second.size());
        result.size = found->second.size();
        return result;
    }
    bool fileExists(const qz::string::DynamicString& name) override { return files.count(name.getChars()) != 0; }
    bool isPackedFile(const qz::string::DynamicString&) override { return false; }
    std::uint64_t getFileSize(const qz::string::DynamicString& name) override
    {
        const auto found = files.find(name.getChars());
        return found != files.end() ? found->second.size() : 0;
    }
    bool writeFile(const char* name, const void* data, std::uint64_t size, bool) override
    {
        files[name] = std::string(static_cast<const char*>(data), static_cast<std::size_t>(size));
        return true;
    }
    bool deleteFile(const char* name) override { return files.erase(name) != 0; }
    void sortByArchiveOrder(ReadRequest*, std::uint32_t) override {}
    void appendFileNames(qz::container::Vector<qz::string::DynamicString>&) override {}
    void findFiles(package::FoundFileMap& found, const char* folder, std::uint32_t) override
    {
        const std::string prefix = folder[0] != '\0' ? std::string(folder) + "/" : "";
        for (const auto& file : files) {
            if (file.first.compare(0, prefix.size(), prefix) == 0)
                found.emplace(qz::string::DynamicString(file.first.c_str()), this);
        }
    }
    bool getFileLocation(const qz::string::DynamicString& name, qz::string::DynamicString& path,
                         std::uint32_t& offset, std::uint32_t* size) override
    {
        if (!fileExists(name))
            return false;
        path = name;
        offset = 0;
        if (size != nullptr)
            *size = static_cast<std::uint32_t>(getFileSize(name));
        return true;
    }
    bool resolveQueuedRead(const qz::string::DynamicString& name, package::QueuedReadLocation& location) override
    {
        if (!fileExists(name))
            return false;
        location.package = this;
        location.storedSize = static_cast<std::uint32_t>(getFileSize(name));
        return true;
    }
};

/// The bytes of a read as text ("" for the empty result).
inline std::string contents(const FileReadResult& result)
{
    return result.isValid() ? std::string(reinterpret_cast<const char*>(result.getData()),
                                          static_cast<std::size_t>(result.size))
                            : std::string();
}

} // namespace qz::file::test
