#include "qz/file/FileManager.h"

#include "qz/file/MemoryFilePackage.h"
#include "qz/file/ReadRequest.h"
#include "qz/file/package/SecurityCheckingMultiFilePackage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace qz::file {
namespace {

using qz::string::DynamicString;
using test::MemoryFilePackage;

std::vector<std::string> sortedNames(const qz::container::Vector<DynamicString>& names)
{
    std::vector<std::string> out;
    for (const DynamicString& name : names)
        out.emplace_back(name.getChars());
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<ReadRequest> requestsFor(std::initializer_list<const char*> names)
{
    std::vector<ReadRequest> requests;
    for (const char* name : names)
        requests.push_back(ReadRequest{DynamicString(name), nullptr, 0, 0});
    return requests;
}

TEST(FileManager, AsksPackagesInOrder)
{
    FileManager manager;
    auto* first = new MemoryFilePackage;
    auto* second = new MemoryFilePackage;
    first->files = {{"a", "first"}, {"empty", ""}};
    second->files = {{"a", "second"}, {"b", "bee"}, {"empty", "later"}};
    manager.addPackage(first);
    manager.addPackage(second);

    EXPECT_EQ(test::contents(manager.readFile(DynamicString("a"))), "first");
    EXPECT_EQ(test::contents(manager.readFile(DynamicString("b"))), "bee");
    EXPECT_EQ(test::contents(manager.readFile(DynamicString("empty"))), "later");
    EXPECT_FALSE(manager.readFile(DynamicString("none")).isValid());
    EXPECT_EQ(manager.getFileSize(DynamicString("empty")), 5u) << "a size of 0 passes to the next package";
    EXPECT_TRUE(manager.fileExists(DynamicString("b")));
    EXPECT_TRUE(manager.writeFile("c", "x", 1, false));
    EXPECT_EQ(first->files["c"], "x");
    EXPECT_TRUE(manager.deleteFile("b"));
    EXPECT_FALSE(manager.fileExists(DynamicString("b")));
}

TEST(FileManager, FindFilesIgnoresAFinalSlashAndListsEachNameOnce)
{
    FileManager manager;
    auto* first = new MemoryFilePackage;
    auto* second = new MemoryFilePackage;
    first->files = {{"data/a", "1"}, {"data/b", "2"}, {"other/c", "3"}};
    second->files = {{"data/b", "2"}, {"data/d", "4"}};
    manager.addPackage(first);
    manager.addPackage(second);

    qz::container::Vector<DynamicString> withSlash;
    qz::container::Vector<DynamicString> withoutSlash;
    manager.findFiles(withSlash, "data/", 0);
    manager.findFiles(withoutSlash, "data", 0);
    EXPECT_EQ(sortedNames(withSlash), (std::vector<std::string>{"data/a", "data/b", "data/d"}));
    EXPECT_EQ(sortedNames(withSlash), sortedNames(withoutSlash));
}

TEST(FileManager, QueuePositionFollowsQueuedReadsOnly)
{
    FileManager manager;
    auto* package = new MemoryFilePackage;
    package->files = {{"a", "1"}, {"b", "2"}, {"c", "3"}, {"x", "4"}};
    manager.addPackage(package);
    const std::vector<ReadRequest> requests = requestsFor({"a", "b", "b", "c"});
    manager.enableQueue(requests.data(), static_cast<std::uint32_t>(requests.size()));

    manager.readFile(DynamicString("a"));
    EXPECT_EQ(package->lastQueuedCount, 4);
    EXPECT_EQ(package->lastQueuedName, "a");
    manager.readFile(DynamicString("b"));
    EXPECT_EQ(package->lastQueuedCount, 3) << "the first of two entries of a name is taken";
    manager.readFile(DynamicString("x"));
    EXPECT_EQ(package->lastQueuedCount, 3) << "a name outside the queue leaves the position";
    manager.readFile(DynamicString("b"));
    EXPECT_EQ(package->lastQueuedCount, 3) << "reading the same file again stays at its entry";
    manager.readFile(DynamicString("c"));
    EXPECT_EQ(package->lastQueuedCount, 1) << "after the last entry the queue still shows it";
    manager.readFile(DynamicString("a"));
    EXPECT_EQ(package->lastQueuedCount, 1) << "entries before the position are not searched";

    manager.disableQueue();
    manager.readFile(DynamicString("c"));
    EXPECT_EQ(package->lastQueuedCount, 0);
    manager.disableQueue();
}

TEST(FileManager, EnablingTheQueueResolvesEachEntryToItsPackage)
{
    FileManager manager;
    auto* first = new MemoryFilePackage;
    auto* second = new MemoryFilePackage;
    first->files = {{"a", "1"}};
    second->files = {{"a", "11"}, {"b", "222"}};
    manager.addPackage(first);
    manager.addPackage(second);
    const std::vector<ReadRequest> requests = requestsFor({"a", "b", "none"});
    manager.enableQueue(requests.data(), 3);

    // Read through a package that looks at the queue.
    package::IFilePackageReadCallback* queue = first->callback;
    const QueuedRead* entries = nullptr;
    ASSERT_EQ(queue->getQueuedReads(entries), 3);
    EXPECT_EQ(entries[0].package, first);
    EXPECT_EQ(entries[1].package, second);
    EXPECT_EQ(entries[1].storedSize, 3u);
    EXPECT_EQ(entries[2].package, nullptr);
    queue->releaseQueuedReads();
    manager.disableQueue();
}

TEST(FileManager, DisablingTheQueueWaitsUntilNoPackageHoldsIt)
{
    FileManager manager;
    auto* package = new MemoryFilePackage;
    manager.addPackage(package);
    const std::vector<ReadRequest> requests = requestsFor({"a"});
    manager.enableQueue(requests.data(), 1);
    const QueuedRead* entries = nullptr;
    ASSERT_EQ(package->callback->getQueuedReads(entries), 1);

    std::atomic<bool> disabled{false};
    std::thread other([&] {
        manager.disableQueue();
        disabled = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(disabled.load());
    package->callback->releaseQueuedReads();
    other.join();
    EXPECT_TRUE(disabled.load());
    EXPECT_EQ(package->callback->getQueuedReads(entries), 0);
}

TEST(SecurityCheckingMultiFilePackage, FrontPackagesAnswerFirstAndLatePackagesGetTheCallback)
{
    FileManager manager;
    auto* aggregate = new package::SecurityCheckingMultiFilePackage;
    auto* back = new MemoryFilePackage;
    back->files = {{"a", "back"}, {"b", "only back"}};
    aggregate->addPackage(back, false);
    aggregate->addPackage(nullptr, false);
    manager.addPackage(aggregate);
    auto* front = new MemoryFilePackage;
    front->files = {{"a", "front"}};
    aggregate->addPackage(front, true);

    EXPECT_NE(front->callback, nullptr) << "a package added after setReadCallback still gets it";
    EXPECT_EQ(front->callback, back->callback);
    EXPECT_EQ(test::contents(manager.readFile(DynamicString("a"))), "front");
    EXPECT_EQ(test::contents(manager.readFile(DynamicString("b"))), "only back");
    EXPECT_EQ(manager.getFileSize(DynamicString("b")), 9u);
    DynamicString path;
    std::uint32_t offset = 1;
    EXPECT_TRUE(manager.getFileLocation(DynamicString("b"), path, offset, nullptr));
    EXPECT_EQ(path, DynamicString("b"));

    qz::container::Vector<DynamicString> names;
    aggregate->appendFileNames(names);
    EXPECT_TRUE(names.empty());

    aggregate->removePackage(front);
    EXPECT_EQ(test::contents(manager.readFile(DynamicString("a"))), "back");
    delete front;
}

} // namespace
} // namespace qz::file
