#include "qz/file/package/MysteryFilePackage.h"

#include "qz/file/FileManager.h"
#include "qz/file/MemoryFilePackage.h"
#include "qz/file/ReadRequest.h"
#include "qz/file/package/ArchiveWriter.h"
#include "qz/file/package/CustomizableStandardFilePackage.h"
#include "qz/file/package/ScopedBasePath.h"
#include "qz/file/package/SecurityCheckingMultiFilePackage.h"
#include "qz/sys/file/FileHandle.h"
#include "qz/sys/file/ScratchFolder.h"
#include "qz/util/Fletcher32.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qz::file::package {
namespace {

using qz::string::DynamicString;
using test::ArchiveFile;
using test::ArchiveWriter;
using test::Packing;

/// Counts the archive's disk reads and their lengths.
class CountingReader : public IArchiveReader
{
public:
    std::uint32_t readAt(qz::sys::file::FileHandle& file, std::uint64_t position, void* destination,
                         std::uint32_t count) override
    {
        lengths.push_back(count);
        return file.readAt(static_cast<std::int64_t>(position), destination, count);
    }
    std::vector<std::uint32_t> lengths;
};

/// The paths the error callback was called with.
std::vector<std::string> s_errors;
void recordError(const char* path)
{
    s_errors.emplace_back(path);
}

std::string patternData(std::size_t size, int seed)
{
    std::string data(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        data[i] = static_cast<char>((i * 31 + static_cast<std::size_t>(seed) * 7 + i / 97) & 0xFF);
    return data;
}

class Archives : public ::testing::Test
{
protected:
    Archives() : m_base(m_scratch.path() + "/") { s_errors.clear(); }

    void writeArchive(const std::string& name, const std::string& bytes) { m_scratch.write(name, bytes); }

    std::unique_ptr<MysteryFilePackage> open(const std::string& name, bool mayBeMissing = false,
                                             IArchiveReader* reader = nullptr)
    {
        return std::make_unique<MysteryFilePackage>(name.c_str(), mayBeMissing, &recordError, reader);
    }

    qz::test::ScratchFolder m_scratch;
    test::ScopedBasePath m_base;
};

TEST_F(Archives, ReadBackByteForByteThroughTheFileManager)
{
    const std::vector<ArchiveFile> files = {
        {"data/stored.bin", patternData(3000, 1), Packing::Stored},
        {"data/zlib.txt", std::string(5000, 'z') + "end", Packing::Zlib},
        {"data/lzf.txt", std::string(4000, 'l') + patternData(100, 2), Packing::Lzf},
        {"data/empty.bin", "", Packing::Stored},
        {"data/twice.txt", "old", Packing::Stored},
        {"data/sub/deep.txt", "deep", Packing::Zlib},
        {"data/twice.txt", "new", Packing::Lzf},
    };
    for (const std::uint32_t version : {1u, 2u}) {
        const std::string name = "v" + std::to_string(version) + ".qzq";
        writeArchive(name, ArchiveWriter::write(files, version));
        FileManager manager;
        auto archive = open(name);
        ASSERT_TRUE(archive->hasFiles());
        MysteryFilePackage* raw = archive.get();
        manager.addPackage(archive.release());

        for (std::size_t i = 0; i + 1 < files.size(); ++i) {
            if (files[i].name == "data/twice.txt")
                continue;
            EXPECT_EQ(test::contents(manager.readFile(DynamicString(files[i].name.c_str()))), files[i].data)
                << files[i].name << " version " << version;
        }
        EXPECT_EQ(test::contents(manager.readFile(DynamicString("data/twice.txt"))), "new") << "the later entry wins";
        EXPECT_FALSE(manager.readFile(DynamicString("data/empty.bin")).isValid());
        EXPECT_TRUE(manager.fileExists(DynamicString("data/empty.bin")));
        EXPECT_TRUE(manager.isPackedFile(DynamicString("data/zlib.txt")));
        EXPECT_EQ(manager.getFileSize(DynamicString("data/zlib.txt")), 5003u);
        EXPECT_TRUE(s_errors.empty()) << s_errors.front();

        qz::container::Vector<DynamicString> names;
        raw->appendFileNames(names);
        EXPECT_EQ(names.size(), files.size());
        qz::container::Vector<DynamicString> found;
        manager.findFiles(found, "data", NoRecursion);
        EXPECT_EQ(found.size(), 5u);
        found.clear();
        manager.findFiles(found, "data/", 0);
        EXPECT_EQ(found.size(), 6u);

        DynamicString path;
        std::uint32_t offset = 0;
        std::uint32_t size = 0;
        ASSERT_TRUE(manager.getFileLocation(DynamicString("data/stored.bin"), path, offset, &size));
        EXPECT_EQ(path, DynamicString(m_scratch.path(name).c_str()));
        EXPECT_EQ(size, 3000u);
        const std::string bytes = qz::test::ScratchFolder::read(m_scratch.path(name));
        EXPECT_EQ(bytes.substr(offset, size), files[0].data);
        EXPECT_FALSE(manager.getFileLocation(DynamicString("data/zlib.txt"), path, offset, &size));
    }
}

TEST_F(Archives, BrokenHeadersAndIndexesAreReportedEvenForOptionalArchives)
{
    const std::string good = ArchiveWriter::write({{"a.txt", "hello"}, {"b.txt", "world"}});
    const auto withU32 = [&](std::size_t at, std::uint32_t value) {
        std::string bytes = good;
        std::string field;
        ArchiveWriter::putU32(field, value);
        bytes.replace(at, 4, field);
        return bytes;
    };
    const std::uint32_t indexSize = static_cast<std::uint32_t>(good.size() - 12 - 10);
    // Entry fields of the first entry start after its 6-byte name.
    const std::size_t firstOffset = 12 + 6;
    const std::size_t firstStoredSize = firstOffset + 4 + 1 + 4;
    struct Case
    {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"version 3", withU32(0, 3)},
        {"entry count 0", withU32(4, 0)},
        {"index size 0", withU32(8, 0)},
        {"negative entry count", withU32(4, 0x80000000u)},
        {"index beyond the file", withU32(8, static_cast<std::uint32_t>(good.size()))},
        {"more entries than the index can hold", withU32(4, indexSize / 18 + 1)},
        {"entry offset past the end", withU32(firstOffset, static_cast<std::uint32_t>(good.size()))},
        {"stored size past the end", withU32(firstStoredSize, 1000)},
        {"offset plus stored size wraps", withU32(firstStoredSize, 0xFFFFFFF0u)},
        {"shorter than its header", good.substr(0, 8)},
    };
    for (const Case& c : cases) {
        s_errors.clear();
        writeArchive("broken.qzq", c.bytes);
        auto archive = open("broken.qzq", true);
        EXPECT_FALSE(archive->hasFiles()) << c.what;
        ASSERT_EQ(s_errors.size(), 1u) << c.what;
        EXPECT_EQ(s_errors[0], m_scratch.path("broken.qzq")) << c.what;
        EXPECT_FALSE(archive->readFile(DynamicString("a.txt")).isValid()) << c.what;
    }

    s_errors.clear();
    EXPECT_FALSE(open("missing.qzq", true)->hasFiles());
    EXPECT_TRUE(s_errors.empty()) << "an optional archive may be missing";
    EXPECT_FALSE(open("missing.qzq", false)->hasFiles());
    EXPECT_EQ(s_errors, std::vector<std::string>{m_scratch.path("missing.qzq")});
}

TEST_F(Archives, ChecksumMismatchIsReportedAndTheLooseFileAnswers)
{
    std::string bytes = ArchiveWriter::write({{"data/a.txt", "packed", Packing::Stored}});
    bytes.back() ^= 0x55;
    writeArchive("bad.qzq", bytes);
    m_scratch.write("data/a.txt", "loose");

    FileManager manager;
    auto* aggregate = new SecurityCheckingMultiFilePackage;
    aggregate->addPackage(open("bad.qzq").release(), false);
    aggregate->addPackage(new CustomizableStandardFilePackage("./", {}), false);
    manager.addPackage(aggregate);
    EXPECT_EQ(test::contents(manager.readFile(DynamicString("data/a.txt"))), "loose");
    EXPECT_EQ(s_errors, std::vector<std::string>{m_scratch.path("bad.qzq")});

    // Version 1 has no checksums, so the same damage passes unnoticed.
    std::string v1 = ArchiveWriter::write({{"data/a.txt", "packed", Packing::Stored}}, 1);
    v1.back() ^= 0x55;
    writeArchive("v1.qzq", v1);
    s_errors.clear();
    std::string damaged = "packed";
    damaged.back() ^= 0x55;
    EXPECT_EQ(test::contents(open("v1.qzq")->readFile(DynamicString("data/a.txt"))), damaged);
    EXPECT_TRUE(s_errors.empty());
}

TEST_F(Archives, DamagedStreamsAreReportedAndAnswerEmpty)
{
    // Version 1 archives carry no checksums, so the damage reaches the decoders.
    const auto damagedArchive = [](Packing packing) {
        std::string bytes = ArchiveWriter::write({{"f.txt", std::string(2000, 'q'), packing}}, 1);
        const std::size_t dataStart = bytes.size() - ArchiveWriter::pack(std::string(2000, 'q'), packing).size();
        // For LZF a back reference before the start of the output; for zlib a bad header.
        bytes.replace(dataStart, 3, "\xE0\xFF\xFF");
        return bytes;
    };
    for (const Packing packing : {Packing::Zlib, Packing::Lzf}) {
        writeArchive("damaged.qzq", damagedArchive(packing));
        s_errors.clear();
        EXPECT_FALSE(open("damaged.qzq")->readFile(DynamicString("f.txt")).isValid());
        EXPECT_EQ(s_errors.size(), 1u);
        // Without a callback the failure is logged and the read still answers empty.
        MysteryFilePackage silent("damaged.qzq", false, nullptr);
        EXPECT_FALSE(silent.readFile(DynamicString("f.txt")).isValid());
    }

    // An unpacked size beyond what any stream can produce is refused before a buffer is made.
    std::string inflated = ArchiveWriter::write({{"big.txt", "tiny", Packing::Zlib}}, 1);
    const std::size_t unpackedAt = 12 + 8 + 4 + 1;
    std::string field;
    ArchiveWriter::putU32(field, 0xFFFFFFF0u);
    inflated.replace(unpackedAt, 4, field);
    writeArchive("inflated.qzq", inflated);
    s_errors.clear();
    EXPECT_FALSE(open("inflated.qzq")->readFile(DynamicString("big.txt")).isValid());
    EXPECT_EQ(s_errors.size(), 1u);
}

TEST_F(Archives, SmallFilesInStorageOrderCostOneDiskRead)
{
    std::vector<ArchiveFile> files;
    for (int i = 0; i < 20; ++i)
        files.push_back({"f" + std::to_string(i), patternData(1000 + 37 * i, i)});
    writeArchive("small.qzq", ArchiveWriter::write(files));
    CountingReader reader;
    auto archive = open("small.qzq", false, &reader);
    reader.lengths.clear();
    for (const ArchiveFile& file : files)
        EXPECT_EQ(test::contents(archive->readFile(DynamicString(file.name.c_str()))), file.data);
    EXPECT_EQ(reader.lengths.size(), 1u);
}

TEST_F(Archives, QueuedSuccessorsCloseBehindAreReadInTheSameDiskRead)
{
    // a, then b 0xFFFF bytes after a's end, then c 0x10000 bytes after b's end.
    const std::vector<ArchiveFile> files = {
        {"a", patternData(100, 1)},
        {"b", patternData(200, 2), Packing::Stored, 0xFFFF},
        {"c", patternData(300, 3), Packing::Stored, 0x10000},
        {"tail", patternData(0x50000, 4)},
    };
    writeArchive("gaps.qzq", ArchiveWriter::write(files));
    CountingReader reader;
    FileManager manager;
    auto archive = open("gaps.qzq", false, &reader);
    manager.addPackage(archive.release());
    ReadRequest requests[3] = {{DynamicString("c"), nullptr, 0, 0},
                               {DynamicString("a"), nullptr, 0, 0},
                               {DynamicString("b"), nullptr, 0, 0}};
    manager.sortByArchiveOrder(requests, 3);
    EXPECT_EQ(requests[0].name, DynamicString("a"));
    EXPECT_EQ(requests[2].name, DynamicString("c"));
    manager.enableQueue(requests, 3);
    reader.lengths.clear();

    EXPECT_EQ(test::contents(manager.readFile(DynamicString("a"))), files[0].data);
    ASSERT_EQ(reader.lengths.size(), 1u);
    EXPECT_EQ(reader.lengths[0], ((100u + 0xFFFF + 200) & ~63u) + 64) << "a and b, not c";
    EXPECT_EQ(test::contents(manager.readFile(DynamicString("b"))), files[1].data);
    EXPECT_EQ(reader.lengths.size(), 1u) << "b came from the window";
    EXPECT_EQ(test::contents(manager.readFile(DynamicString("c"))), files[2].data);
    EXPECT_EQ(reader.lengths.size(), 2u);
    manager.disableQueue();
}

TEST_F(Archives, LargeEntriesBypassTheWindow)
{
    const std::vector<ArchiveFile> files = {
        {"small1", patternData(500, 1)},
        {"large", patternData(0x140000, 2)},
        {"small2", patternData(600, 3)},
    };
    writeArchive("large.qzq", ArchiveWriter::write(files));
    CountingReader reader;
    auto archive = open("large.qzq", false, &reader);
    reader.lengths.clear();
    EXPECT_EQ(test::contents(archive->readFile(DynamicString("small1"))), files[0].data);
    ASSERT_EQ(reader.lengths.size(), 1u);
    EXPECT_EQ(reader.lengths[0], 0x40000u) << "a refill outside the queue reads 256 KiB";
    EXPECT_EQ(test::contents(archive->readFile(DynamicString("large"))), files[1].data);
    ASSERT_EQ(reader.lengths.size(), 2u);
    EXPECT_EQ(reader.lengths[1], 0x140000u - (0x40000u - 500u) / 64 * 64) << "the rest, read directly";
    EXPECT_EQ(test::contents(archive->readFile(DynamicString("small1"))), files[0].data);
    EXPECT_EQ(reader.lengths.size(), 2u) << "the window kept what it held";
}

TEST_F(Archives, SortsRequestsByKeyThenStorageOrder)
{
    writeArchive("order.qzq", ArchiveWriter::write({{"x", "1"}, {"y", "22"}, {"z", "333"}}));
    auto archive = open("order.qzq");
    ReadRequest requests[5] = {{DynamicString("z"), nullptr, 0, 0}, {DynamicString("none"), nullptr, 0, 0},
                               {DynamicString("y"), nullptr, 0, 0}, {DynamicString("x"), nullptr, 0, 1},
                               {DynamicString("x"), nullptr, 0, 0}};
    archive->sortByArchiveOrder(requests, 5);
    const char* expected[] = {"x", "x", "y", "z", "none"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(requests[i].name, DynamicString(expected[i])) << i;
    EXPECT_EQ(requests[0].orderKey, 1);
    EXPECT_EQ(requests[4].archiveOffset, 0xFFFFFFFFu);
}

TEST_F(Archives, ChecksumOfTheWholeFileMatchesFletcher32)
{
    const std::string bytes = ArchiveWriter::write({{"a", patternData(200001, 5)}});
    writeArchive("sum.qzq", bytes);
    EXPECT_EQ(open("sum.qzq")->computeArchiveChecksum(),
              qz::util::fletcher32(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                   static_cast<std::uint32_t>(bytes.size())));
    EXPECT_EQ(open("missing.qzq", true)->computeArchiveChecksum(), 0u);
}

} // namespace
} // namespace qz::file::package
