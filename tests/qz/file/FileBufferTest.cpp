#include "qz/file/FileBuffer.h"

#include "qz/memory/TempAllocator.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace qz::file {
namespace {

using qz::memory::TempAllocator;

TEST(TempAllocator, ServesTwelveSlotsFirstFitAndReusesAFreedSlot)
{
    TempAllocator allocator(1024);
    std::vector<void*> blocks;
    for (int i = 0; i < TempAllocator::slotCount; ++i)
        blocks.push_back(allocator.allocate(10));
    for (void* block : blocks)
        EXPECT_TRUE(allocator.owns(block));
    EXPECT_EQ(static_cast<std::uint8_t*>(blocks[1]) - static_cast<std::uint8_t*>(blocks[0]), 12); // rounded to 4
    EXPECT_EQ(allocator.allocate(4), nullptr); // a thirteenth block

    allocator.free(blocks[5]);
    EXPECT_EQ(allocator.allocate(12), blocks[5]);
    EXPECT_EQ(allocator.allocate(0), nullptr);
    allocator.free(nullptr);
    EXPECT_EQ(allocator.getUsedSlotCount(), TempAllocator::slotCount);
}

TEST(TempAllocator, RefusesWhatDoesNotFitBeforeTheNextUsedSlot)
{
    TempAllocator allocator(100);
    void* a = allocator.allocate(40);
    void* b = allocator.allocate(40);
    allocator.free(a);
    EXPECT_EQ(allocator.allocate(44), nullptr) << "only 40 bytes lie before b";
    EXPECT_EQ(allocator.allocate(40), a);
    EXPECT_NE(b, nullptr);
}

int usedSharedSlots()
{
    std::lock_guard<std::mutex> lock(TempAllocator::getLock());
    return TempAllocator::getShared().getUsedSlotCount();
}

TEST(FileBuffer, EmptyBufferTakesNoSlot)
{
    const int used = usedSharedSlots();
    FileBufferRef empty = createFileBuffer(0);
    ASSERT_TRUE(empty);
    EXPECT_NE(empty.getData(), nullptr);
    EXPECT_EQ(usedSharedSlots(), used);
}

TEST(FileBuffer, ReleasesItsSlotWhenTheLastReferenceGoes)
{
    std::uint8_t* first = nullptr;
    {
        FileBufferRef buffer = createFileBuffer(100);
        ASSERT_TRUE(buffer);
        first = buffer.getData();
        FileBufferRef copy = buffer;
        EXPECT_EQ(buffer->getReferenceCount(), 2);
    }
    FileBufferRef again = createFileBuffer(100);
    EXPECT_EQ(again.getData(), first);
    EXPECT_FALSE(createFileBuffer(0x100000000ull)) << "sizes beyond 32 bits are refused";
}

TEST(FileBuffer, ReferencesMayBeTakenAndDroppedOnManyThreads)
{
    FileBufferRef buffer = createFileBuffer(16);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&buffer] {
            for (int i = 0; i < 20000; ++i)
                FileBufferRef copy = buffer;
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(buffer->getReferenceCount(), 1);
}

} // namespace
} // namespace qz::file
