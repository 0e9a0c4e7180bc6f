#include "qz/file/package/MysteryFilePackage.h"

#include "qz/file/ReadRequest.h"
#include "qz/sys/file/BasePath.h"
#include "qz/sys/file/FileHandle.h"
#include "qz/util/CompressedBlock.h"
#include "qz/util/Fletcher32.h"
#include "qz/util/ZlibHelpers.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

namespace qz::file::package {

using qz::string::DynamicString;

namespace {

constexpr std::uint32_t headerSize = 12;
constexpr std::uint64_t noWindow = 0x00000000FFFFFFFFull;
/// Bytes already in the window are taken in whole units of this size.
constexpr std::uint32_t copyUnit = 64;
/// A refill for a file outside the queue reads at least this much.
constexpr std::uint64_t minimumRefill = 0x40000;
/// Queued files further apart than this are not read in one go.
constexpr std::uint64_t maximumGap = 0xFFFF;
/// Deflate's largest expansion; LZF's is far smaller. An unpacked size beyond this many
/// times the stored size cannot be genuine and would only size a huge buffer.
constexpr std::uint64_t maximumExpansion = 1032;
/// The smallest index entry: a one-byte name, offset, flags, two sizes (and a checksum).
constexpr std::uint32_t minimumEntrySize[] = {0, 14, 18};
constexpr std::uint32_t checksumChunk = 0x10000;

constexpr std::uint8_t storedFlag = 1;
constexpr std::uint8_t zlibFlag = 2;

/// Reads the disk through the file handle.
class DiskReader : public IArchiveReader
{
public:
    std::uint32_t readAt(qz::sys::file::FileHandle& file, std::uint64_t position, void* destination,
                         std::uint32_t count) override
    {
        return file.readAt(static_cast<std::int64_t>(position), destination, count);
    }
};

DiskReader s_diskReader;

std::uint32_t readU32(const std::uint8_t* bytes)
{
    return static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
           (static_cast<std::uint32_t>(bytes[2]) << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
}

/// Reads index fields; a field that would run past the end reads as 0 (a name as empty).
class IndexCursor
{
public:
    IndexCursor(const std::uint8_t* bytes, std::uint32_t size) : m_bytes(bytes), m_size(size) {}

    DynamicString readName()
    {
        const void* end = std::memchr(m_bytes + m_position, 0, m_size - m_position);
        if (end == nullptr) {
            m_position = m_size;
            return DynamicString();
        }
        const std::uint32_t length =
            static_cast<std::uint32_t>(static_cast<const std::uint8_t*>(end) - (m_bytes + m_position));
        DynamicString name(reinterpret_cast<const char*>(m_bytes + m_position), length);
        m_position += length + 1;
        return name;
    }
    std::uint32_t readU32Field()
    {
        if (m_size - m_position < 4) {
            m_position = m_size;
            return 0;
        }
        const std::uint32_t value = readU32(m_bytes + m_position);
        m_position += 4;
        return value;
    }
    std::uint8_t readU8Field()
    {
        if (m_position >= m_size)
            return 0;
        return m_bytes[m_position++];
    }

private:
    const std::uint8_t* m_bytes;
    std::uint32_t m_size;
    std::uint32_t m_position = 0;
};

} // namespace

struct MysteryFilePackage::State
{
    std::unique_ptr<std::uint8_t[]> windowAllocation;
    /// 64-byte aligned start of the window inside windowAllocation.
    std::uint8_t* window = nullptr;
    std::uint64_t windowStart = noWindow;
    std::uint64_t windowLength = 0;
    IFilePackageReadCallback* readCallback = nullptr;
    std::string path;
    ErrorCallback errorCallback = nullptr;
    std::unordered_map<DynamicString, std::uint32_t, InternedNameHash> entryMap;
    qz::container::Vector<ArchiveEntry> entries;
    std::uint32_t version = 0;
    qz::sys::file::FileHandle file;
    std::uint64_t fileSize = 0;
    IArchiveReader* reader = nullptr;
    std::mutex lock;
};

MysteryFilePackage::MysteryFilePackage(const char* name, bool mayBeMissing, ErrorCallback errorCallback,
                                       IArchiveReader* reader)
    : m_state(std::make_unique<State>())
{
    m_state->path = qz::sys::file::getBasePath() + (name != nullptr ? name : "");
    m_state->errorCallback = errorCallback;
    m_state->reader = reader != nullptr ? reader : &s_diskReader;
    if (!open(mayBeMissing)) {
        m_state->file.close();
        m_state->entries.clearAndFree();
        m_state->entryMap.clear();
        m_state->windowAllocation.reset();
        m_state->window = nullptr;
    }
}

MysteryFilePackage::~MysteryFilePackage() = default;

bool MysteryFilePackage::open(bool mayBeMissing)
{
    State& state = *m_state;
    if (!state.file.open(state.path.c_str())) {
        if (!mayBeMissing)
            reportError();
        return false;
    }
    state.fileSize = static_cast<std::uint64_t>(state.file.getSize());
    state.windowAllocation.reset(new (std::nothrow) std::uint8_t[windowSize + copyUnit]);
    if (!state.windowAllocation)
        return false;
    const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(state.windowAllocation.get());
    state.window = state.windowAllocation.get() + ((copyUnit - address % copyUnit) % copyUnit);
    if (!loadIndex()) {
        reportError();
        return false;
    }
    return true;
}

bool MysteryFilePackage::loadIndex()
{
    State& state = *m_state;
    std::uint8_t header[headerSize] = {};
    if (state.reader->readAt(state.file, 0, header, headerSize) != headerSize)
        return false;
    const std::uint32_t version = readU32(header);
    const std::int32_t count = static_cast<std::int32_t>(readU32(header + 4));
    const std::int32_t indexSize = static_cast<std::int32_t>(readU32(header + 8));
    if ((version != 1 && version != 2) || count <= 0 || indexSize <= 0)
        return false;
    // The index must lie inside the file and be able to hold the entries it announces.
    if (static_cast<std::uint64_t>(indexSize) > state.fileSize - headerSize ||
        static_cast<std::uint32_t>(count) > static_cast<std::uint32_t>(indexSize) / minimumEntrySize[version])
        return false;
    state.version = version;

    std::vector<std::uint8_t> index;
    index.resize(static_cast<std::size_t>(indexSize));
    if (state.reader->readAt(state.file, headerSize, index.data(), static_cast<std::uint32_t>(indexSize)) !=
        static_cast<std::uint32_t>(indexSize))
        return false;

    const std::uint64_t dataStart = headerSize + static_cast<std::uint64_t>(indexSize);
    IndexCursor cursor(index.data(), static_cast<std::uint32_t>(indexSize));
    state.entries.resize(static_cast<std::uint32_t>(count));
    for (ArchiveEntry& entry : state.entries) {
        entry.name = cursor.readName();
        const std::uint64_t offset = dataStart + cursor.readU32Field();
        entry.flags = cursor.readU8Field();
        entry.unpackedSize = cursor.readU32Field();
        entry.storedSize = cursor.readU32Field();
        entry.checksum = version == 2 ? cursor.readU32Field() : 0;
        if (offset > 0xFFFFFFFFu || offset + entry.storedSize > state.fileSize)
            return false;
        entry.offset = static_cast<std::uint32_t>(offset);
    }
    // A name given twice is read from its later entry.
    for (std::uint32_t i = 0; i < state.entries.size(); ++i)
        state.entryMap[state.entries[i].name] = i;
    return true;
}

void MysteryFilePackage::reportError() const
{
    if (m_state->errorCallback != nullptr)
        m_state->errorCallback(m_state->path.c_str());
    else
        std::fprintf(stderr, "ERROR: MysteryFilePackage - Data in %s is corrupted.\n", m_state->path.c_str());
}

bool MysteryFilePackage::hasFiles() const
{
    return !m_state->entryMap.empty();
}

const std::string& MysteryFilePackage::getPath() const
{
    return m_state->path;
}

std::uint32_t MysteryFilePackage::computeArchiveChecksum()
{
    State& state = *m_state;
    std::lock_guard<std::mutex> lock(state.lock);
    if (!state.file.isOpen() || state.fileSize == 0)
        return 0;
    std::vector<std::uint8_t> chunk(checksumChunk);
    qz::util::Fletcher32Sum sum;
    for (std::uint64_t position = 0; position < state.fileSize;) {
        const std::uint32_t wanted =
            static_cast<std::uint32_t>(std::min<std::uint64_t>(checksumChunk, state.fileSize - position));
        const std::uint32_t got = state.reader->readAt(state.file, position, chunk.data(), wanted);
        if (got != wanted)
            return 0;
        sum.add(chunk.data(), got);
        position += got;
    }
    return sum.finish();
}

const ArchiveEntry* MysteryFilePackage::findEntry(const DynamicString& name) const
{
    const auto found = m_state->entryMap.find(name);
    return found != m_state->entryMap.end() ? &m_state->entries[found->second] : nullptr;
}

void MysteryFilePackage::setReadCallback(IFilePackageReadCallback* callback)
{
    m_state->readCallback = callback;
}

std::uint64_t MysteryFilePackage::planRefill(const ArchiveEntry& entry, std::uint64_t start, std::uint64_t remaining)
{
    State& state = *m_state;
    std::uint64_t length = std::max(remaining, minimumRefill);
    const QueuedRead* queue = nullptr;
    const std::int32_t count = state.readCallback != nullptr ? state.readCallback->getQueuedReads(queue) : 0;
    if (count <= 0)
        return length;
    std::int32_t current = 0;
    while (current < count && !(queue[current].name == entry.name && queue[current].package == this))
        ++current;
    if (current < count) {
        std::uint64_t end = static_cast<std::uint64_t>(entry.offset) + entry.storedSize;
        for (std::int32_t i = current + 1; i < count; ++i) {
            const QueuedRead& next = queue[i];
            if (next.package != this)
                continue;
            const std::uint64_t nextEnd = static_cast<std::uint64_t>(next.offset) + next.storedSize;
            if (next.offset < end) {
                if (next.storedSize <= windowSize)
                    break;
            } else if (next.offset - end > maximumGap) {
                break;
            }
            if (nextEnd < start || nextEnd - start > windowSize)
                break;
            // Never below the entry being read, which an earlier large entry could end before.
            end = std::max(end, nextEnd);
        }
        length = std::min<std::uint64_t>(((end - start) & ~static_cast<std::uint64_t>(copyUnit - 1)) + copyUnit,
                                          windowSize);
    }
    state.readCallback->releaseQueuedReads();
    return length;
}

bool MysteryFilePackage::readStoredBytes(const ArchiveEntry& entry, std::uint8_t* input)
{
    State& state = *m_state;
    const std::uint64_t offset = entry.offset;
    const std::uint64_t stored = entry.storedSize;
    std::uint64_t held = 0;
    if (state.windowStart <= offset && offset - state.windowStart < state.windowLength)
        held = state.windowLength - (offset - state.windowStart);
    if (held >= stored) {
        std::memcpy(input, state.window + (offset - state.windowStart), static_cast<std::size_t>(stored));
        return true;
    }
    const std::uint64_t copied = held & ~static_cast<std::uint64_t>(copyUnit - 1);
    if (copied > 0)
        std::memcpy(input, state.window + (offset - state.windowStart), static_cast<std::size_t>(copied));
    const std::uint64_t remaining = stored - copied;
    const std::uint64_t start = offset + copied;
    if (remaining >= windowSize) {
        // Large entries bypass the window, which keeps what it held.
        return state.reader->readAt(state.file, start, input + copied, static_cast<std::uint32_t>(remaining)) ==
               remaining;
    }
    std::uint64_t length = planRefill(entry, start, remaining);
    length = start >= state.fileSize ? 0 : std::min(length, state.fileSize - start);
    const std::uint32_t got = state.reader->readAt(state.file, start, state.window, static_cast<std::uint32_t>(length));
    state.windowStart = start;
    state.windowLength = got;
    if (got < remaining)
        return false;
    std::memcpy(input + copied, state.window, static_cast<std::size_t>(remaining));
    return true;
}

FileReadResult MysteryFilePackage::readFile(const DynamicString& name)
{
    const ArchiveEntry* entry = findEntry(name);
    if (entry == nullptr || entry->unpackedSize == 0 || entry->storedSize == 0)
        return FileReadResult();
    const bool stored = (entry->flags & storedFlag) != 0;
    if (!stored && entry->unpackedSize > entry->storedSize * maximumExpansion) {
        reportError();
        return FileReadResult();
    }
    FileBufferRef output;
    if (!stored) {
        output = createFileBuffer(entry->unpackedSize);
        if (!output)
            return FileReadResult();
    }
    FileBufferRef input = createFileBuffer(entry->storedSize);
    if (!input)
        return FileReadResult();

    State& state = *m_state;
    std::lock_guard<std::mutex> lock(state.lock);
    if (!state.file.isOpen())
        return FileReadResult();
    // Version 1 archives carry no checksums.
    if (!readStoredBytes(*entry, input.getData()) ||
        (state.version == 2 && qz::util::fletcher32(input.getData(), entry->storedSize) != entry->checksum)) {
        reportError();
        return FileReadResult();
    }
    FileReadResult result;
    if (stored) {
        result.buffer = std::move(input);
        result.size = entry->storedSize;
    } else if ((entry->flags & zlibFlag) != 0) {
        if (!qz::util::uncompressZlib(output.getData(), entry->unpackedSize, input.getData(), entry->storedSize)) {
            reportError();
            return FileReadResult();
        }
        result.buffer = std::move(output);
        result.size = entry->unpackedSize;
    } else {
        std::uint32_t produced = entry->unpackedSize;
        if (!qz::util::lzfDecompress(input.getData(), entry->storedSize, output.getData(), produced) ||
            produced == 0) {
            reportError();
            return FileReadResult();
        }
        result.buffer = std::move(output);
        result.size = produced;
    }
    return result;
}

bool MysteryFilePackage::fileExists(const DynamicString& name)
{
    return findEntry(name) != nullptr;
}

bool MysteryFilePackage::isPackedFile(const DynamicString& name)
{
    return findEntry(name) != nullptr;
}

std::uint64_t MysteryFilePackage::getFileSize(const DynamicString& name)
{
    const ArchiveEntry* entry = findEntry(name);
    return entry != nullptr ? entry->unpackedSize : 0;
}

bool MysteryFilePackage::writeFile(const char*, const void*, std::uint64_t, bool)
{
    return false;
}

bool MysteryFilePackage::deleteFile(const char*)
{
    return false;
}

void MysteryFilePackage::sortByArchiveOrder(ReadRequest* requests, std::uint32_t count)
{
    if (requests == nullptr)
        return;
    for (std::uint32_t i = 0; i < count; ++i) {
        const ArchiveEntry* entry = findEntry(requests[i].name);
        requests[i].archiveOffset = entry != nullptr ? entry->offset : 0xFFFFFFFFu;
    }
    sortByOrderKeyAndOffset(requests, count);
}

void MysteryFilePackage::appendFileNames(qz::container::Vector<DynamicString>& names)
{
    for (const ArchiveEntry& entry : m_state->entries)
        names.pushBack(entry.name);
}

void MysteryFilePackage::findFiles(FoundFileMap& found, const char* folder, std::uint32_t flags)
{
    std::string prefix(folder != nullptr ? folder : "");
    if (prefix.size() > 512)
        prefix.resize(512);
    if (!prefix.empty())
        prefix += '/';
    for (const ArchiveEntry& entry : m_state->entries) {
        const std::string_view name = entry.name.toStringView();
        if ((flags & NoRecursion) != 0) {
            const std::size_t slash = name.rfind('/');
            const std::string_view directory = slash == std::string_view::npos ? std::string_view() : name.substr(0, slash + 1);
            if (directory != prefix)
                continue;
        } else if (name.substr(0, prefix.size()) != prefix) {
            continue;
        }
        found.emplace(entry.name, this);
    }
}

bool MysteryFilePackage::getFileLocation(const DynamicString& name, DynamicString& path, std::uint32_t& offset,
                                         std::uint32_t* size)
{
    const ArchiveEntry* entry = findEntry(name);
    if (entry == nullptr || (entry->flags & storedFlag) == 0)
        return false;
    path = DynamicString(m_state->path.c_str());
    offset = entry->offset;
    if (size != nullptr)
        *size = entry->unpackedSize;
    return true;
}

bool MysteryFilePackage::resolveQueuedRead(const DynamicString& name, QueuedReadLocation& location)
{
    const ArchiveEntry* entry = findEntry(name);
    if (entry == nullptr)
        return false;
    location.package = this;
    location.offset = entry->offset;
    location.storedSize = entry->storedSize;
    return true;
}

} // namespace qz::file::package
