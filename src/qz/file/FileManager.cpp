#include "qz/file/FileManager.h"

#include "qz/file/ReadRequest.h"
#include "qz/file/package/PackageList.h"

#include <condition_variable>
#include <mutex>

namespace qz::file {

using package::FoundFileMap;
using package::IFilePackage;
using qz::string::DynamicString;

/// The queue and the packages; the queue side is what archives see as their read callback.
class FileManager::Impl : public package::IFilePackageReadCallback
{
public:
    std::int32_t getQueuedReads(const QueuedRead*& first) override
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (!m_enabled || m_position >= m_queue.size())
            return 0;
        first = &m_queue[m_position];
        ++m_users;
        return static_cast<std::int32_t>(m_queue.size() - m_position);
    }

    void releaseQueuedReads() override
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (--m_users == 0)
            m_released.notify_all();
    }

    /// Moves the position to the first entry of this name at or after it.
    void noteRead(const DynamicString& name)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (!m_enabled)
            return;
        for (std::uint32_t i = m_position; i < m_queue.size(); ++i) {
            if (m_queue[i].name == name) {
                m_position = i;
                return;
            }
        }
    }

    void enableQueue(const ReadRequest* requests, std::uint32_t count)
    {
        disableQueue();
        std::lock_guard<std::mutex> lock(m_lock);
        if (requests == nullptr)
            count = 0;
        m_queue.resize(count);
        for (std::uint32_t i = 0; i < count; ++i) {
            QueuedRead& entry = m_queue[i];
            entry.name = requests[i].name;
            entry.orderKey = requests[i].orderKey;
            package::QueuedReadLocation location;
            if (packages.resolveQueuedRead(entry.name, location)) {
                entry.package = location.package;
                entry.offset = location.offset;
                entry.storedSize = location.storedSize;
            }
        }
        m_enabled = true;
        m_position = 0;
    }

    void disableQueue()
    {
        // A package holds the queue only for the span of one read.
        std::unique_lock<std::mutex> lock(m_lock);
        m_released.wait(lock, [this] { return m_users == 0; });
        m_enabled = false;
        m_position = 0;
        m_queue.clear();
    }

    package::PackageList packages;

private:
    std::mutex m_lock;
    std::condition_variable m_released;
    qz::container::Vector<QueuedRead> m_queue;
    std::uint32_t m_position = 0;
    std::int32_t m_users = 0;
    bool m_enabled = false;
};

FileManager::FileManager() : m_impl(std::make_unique<Impl>())
{
}

FileManager::~FileManager() = default;

void FileManager::addPackage(IFilePackage* package)
{
    if (package == nullptr)
        return;
    package->setReadCallback(m_impl.get());
    m_impl->packages.add(package, false);
}

FileReadResult FileManager::readFile(const DynamicString& name)
{
    m_impl->noteRead(name);
    return m_impl->packages.readFile(name);
}

bool FileManager::fileExists(const DynamicString& name)
{
    return m_impl->packages.fileExists(name);
}

bool FileManager::isPackedFile(const DynamicString& name)
{
    return m_impl->packages.isPackedFile(name);
}

std::uint64_t FileManager::getFileSize(const DynamicString& name)
{
    return m_impl->packages.getFileSize(name);
}

bool FileManager::writeFile(const char* name, const void* data, std::uint64_t size, bool createFolders)
{
    return m_impl->packages.writeFile(name, data, size, createFolders);
}

bool FileManager::deleteFile(const char* name)
{
    return m_impl->packages.deleteFile(name);
}

void FileManager::findFiles(qz::container::Vector<DynamicString>& out, const char* folder, std::uint32_t flags)
{
    std::string trimmed = folder != nullptr ? folder : "";
    if (!trimmed.empty() && trimmed.back() == '/')
        trimmed.pop_back();
    FoundFileMap found;
    m_impl->packages.findFiles(found, trimmed.c_str(), flags);
    out.reserve(out.size() + static_cast<std::uint32_t>(found.size()));
    for (const auto& entry : found)
        out.pushBack(entry.first);
}

void FileManager::sortByArchiveOrder(ReadRequest* requests, std::uint32_t count)
{
    m_impl->packages.sortByArchiveOrder(requests, count);
}

bool FileManager::getFileLocation(const DynamicString& name, DynamicString& path, std::uint32_t& offset,
                                  std::uint32_t* size)
{
    return m_impl->packages.getFileLocation(name, path, offset, size);
}

void FileManager::enableQueue(const ReadRequest* requests, std::uint32_t count)
{
    m_impl->enableQueue(requests, count);
}

void FileManager::disableQueue()
{
    m_impl->disableQueue();
}

} // namespace qz::file
