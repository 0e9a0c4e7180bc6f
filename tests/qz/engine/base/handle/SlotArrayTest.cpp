#include "qz/engine/base/handle/SlotArray.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

using qz::engine::base::GUID;
using qz::engine::base::GUID_NONE;
using qz::engine::base::handle::ObjectEntry;
using qz::engine::base::handle::SlotArray;
using qz::engine::base::objectbase::IObject;

namespace {

// Entries only need distinct, never dereferenced object addresses.
char objectStorage[64];

ObjectEntry entry(std::uint32_t n)
{
    return ObjectEntry{GUID::fromRawWords(n, 0, 0x00770300u, 0x00003300u),
                       reinterpret_cast<IObject*>(&objectStorage[n % sizeof(objectStorage)])};
}

SlotArray filled(std::uint32_t count)
{
    SlotArray slots;
    for (std::uint32_t i = 0; i < count; ++i) {
        slots.allocate(entry(i));
    }
    return slots;
}

std::vector<std::uint32_t> occupied(const SlotArray& slots)
{
    std::vector<std::uint32_t> result;
    for (std::uint32_t p = slots.begin(); p != slots.end(); p = slots.next(p)) {
        result.push_back(p);
    }
    return result;
}

std::vector<std::uint32_t> allocateMany(SlotArray& slots, int count)
{
    std::vector<std::uint32_t> result;
    for (int i = 0; i < count; ++i) {
        result.push_back(slots.allocate(entry(40 + static_cast<std::uint32_t>(i))));
    }
    return result;
}

TEST(SlotArrayTest, AllocationsAppendInOrder)
{
    SlotArray slots = filled(3);
    EXPECT_EQ(3u, slots.getSlotCount());
    EXPECT_EQ(3u, slots.getUsedCount());
    EXPECT_EQ(2u, slots.getHighestUsed());
    EXPECT_EQ(entry(1), slots.getEntry(1));
    EXPECT_EQ(slots.getEmptyEntry(), slots.getEntry(3));
    EXPECT_EQ((ObjectEntry{GUID_NONE, nullptr}), slots.getEmptyEntry());
}

TEST(SlotArrayTest, FreedSlotsAreReusedOldestFirst)
{
    SlotArray slots = filled(9);
    for (std::uint32_t index : {3u, 5u, 7u}) {
        slots.free(index);
    }
    EXPECT_EQ((std::vector<std::uint32_t>{3, 5, 7}), allocateMany(slots, 3));
    EXPECT_EQ(9u, slots.getSlotCount());
    EXPECT_EQ(9u, slots.getUsedCount());
    EXPECT_EQ(0u, slots.getQueuedFreeCount());
    EXPECT_EQ(9u, slots.allocate(entry(9)));
}

TEST(SlotArrayTest, FreeingTheLastSlotShortensTheArray)
{
    SlotArray slots = filled(3);
    slots.free(1);
    slots.free(2);
    EXPECT_EQ(2u, slots.getSlotCount());
    EXPECT_EQ(1u, slots.getUsedCount());
    EXPECT_EQ(0u, slots.getHighestUsed());
    EXPECT_EQ(1u, slots.allocate(entry(5)));
    EXPECT_EQ(1u, slots.getHighestUsed());
}

TEST(SlotArrayTest, FreeingTheOnlyOccupiedSlotEmptiesEverything)
{
    SlotArray slots = filled(4);
    slots.free(0);
    slots.free(1);
    slots.free(2);
    EXPECT_EQ(3u, slots.getQueuedFreeCount());
    slots.free(3);
    EXPECT_EQ(0u, slots.getSlotCount());
    EXPECT_EQ(0u, slots.getUsedCount());
    EXPECT_EQ(0u, slots.getQueuedFreeCount());
    EXPECT_EQ(0u, slots.allocate(entry(1)));
}

TEST(SlotArrayTest, FreeingAFreeOrMissingSlotChangesNothing)
{
    SlotArray slots = filled(4);
    slots.free(1);
    for (std::uint32_t index : {1u, 4u, 100u}) {
        slots.free(index);
        EXPECT_EQ(4u, slots.getSlotCount());
        EXPECT_EQ(3u, slots.getUsedCount());
        EXPECT_EQ(1u, slots.getQueuedFreeCount());
    }
}

TEST(SlotArrayTest, PlaceAtBeyondTheEndAddsFreeSlotsThatAreNotQueued)
{
    SlotArray slots = filled(4);
    slots.placeAt(entry(10), 10);
    EXPECT_EQ(11u, slots.getSlotCount());
    EXPECT_EQ(5u, slots.getUsedCount());
    EXPECT_EQ(10u, slots.getHighestUsed());
    EXPECT_EQ((std::vector<std::uint32_t>{0, 1, 2, 3, 10}), occupied(slots));
    EXPECT_EQ(11u, slots.allocate(entry(11)));
}

TEST(SlotArrayTest, PlaceAtTakesAQueuedSlotOutOfTheQueue)
{
    SlotArray slots = filled(6);
    slots.free(1);
    slots.free(2);
    slots.free(3);
    slots.placeAt(entry(20), 1);
    EXPECT_EQ(4u, slots.getUsedCount());
    EXPECT_EQ(2u, slots.getQueuedFreeCount());
    // The last queued index took the placed one's position.
    EXPECT_EQ((std::vector<std::uint32_t>{3, 2}), allocateMany(slots, 2));
    EXPECT_EQ(6u, slots.allocate(entry(21)));
}

TEST(SlotArrayTest, PlaceAtOverAnOccupiedSlotCountsItOnce)
{
    SlotArray slots = filled(3);
    slots.placeAt(entry(30), 1);
    EXPECT_EQ(3u, slots.getUsedCount());
    EXPECT_EQ(entry(30), slots.getEntry(1));
}

TEST(SlotArrayTest, IterationSkipsFreeSlots)
{
    SlotArray empty;
    EXPECT_EQ(empty.end(), empty.begin());

    SlotArray slots = filled(6);
    slots.free(0);
    slots.free(2);
    slots.free(3);
    EXPECT_EQ((std::vector<std::uint32_t>{1, 4, 5}), occupied(slots));
    EXPECT_EQ(slots.end(), slots.next(slots.end()));
    EXPECT_FALSE(slots.isOccupied(0));
    EXPECT_TRUE(slots.isOccupied(1));
    EXPECT_FALSE(slots.isOccupied(6));
}

TEST(SlotArrayTest, FlagsChangeShrinkingAndReuse)
{
    SlotArray keepLast(false, false);
    for (std::uint32_t i = 0; i < 3; ++i) {
        keepLast.allocate(entry(i));
    }
    keepLast.free(2);
    EXPECT_EQ(3u, keepLast.getSlotCount());
    EXPECT_EQ(2u, keepLast.allocate(entry(7)));

    SlotArray noReuse(true, true);
    for (std::uint32_t i = 0; i < 3; ++i) {
        noReuse.allocate(entry(i));
    }
    noReuse.free(0);
    EXPECT_EQ(0u, noReuse.getQueuedFreeCount());
    EXPECT_EQ(3u, noReuse.allocate(entry(7)));
}

TEST(SlotArrayTest, ManyReusesKeepTheQueueShort)
{
    SlotArray slots = filled(200);
    for (std::uint32_t i = 0; i < 199; i += 2) {
        slots.free(i);
    }
    EXPECT_EQ(100u, slots.getQueuedFreeCount());
    std::vector<std::uint32_t> expected;
    for (std::uint32_t i = 0; i < 199; i += 2) {
        expected.push_back(i);
    }
    EXPECT_EQ(expected, allocateMany(slots, 100));
    EXPECT_EQ(0u, slots.getQueuedFreeCount());
    EXPECT_EQ(200u, slots.getUsedCount());
}

TEST(SlotArrayTest, ClearAndCopyKeepEveryField)
{
    SlotArray slots = filled(5);
    slots.free(1);
    SlotArray copy;
    copy = slots;
    EXPECT_EQ(occupied(slots), occupied(copy));
    EXPECT_EQ(slots.getUsedCount(), copy.getUsedCount());
    EXPECT_EQ(1u, copy.allocate(entry(9)));
    EXPECT_EQ(1u, slots.allocate(entry(9)));

    slots.clear();
    EXPECT_EQ(0u, slots.getSlotCount());
    EXPECT_EQ(0u, slots.getUsedCount());
    EXPECT_EQ(0u, slots.getHighestUsed());
    copy.releaseStorage();
    EXPECT_EQ(0u, copy.getSlotCount());
    EXPECT_EQ(0u, copy.allocate(entry(1)));
}

} // namespace
