#include "qz/memory/ItemPool.h"

#include <gtest/gtest.h>

#include <set>

using qz::memory::ItemPool;

TEST(ItemPoolTest, AFreshChunkHandsOutItsLastItemFirst)
{
    ItemPool pool(16, 64);
    char* first = static_cast<char*>(pool.allocate());
    char* second = static_cast<char*>(pool.allocate());
    EXPECT_EQ(pool.getChunkCount(), 1u);
    EXPECT_EQ(second, first - 16);
    EXPECT_EQ(pool.getFreeCount(), 2u);
}

TEST(ItemPoolTest, AFreedItemIsHandedOutNextAndChunksAreAddedWhenEmpty)
{
    ItemPool pool(8, 32);
    std::set<void*> items;
    for (int i = 0; i < 4; ++i)
        items.insert(pool.allocate());
    EXPECT_EQ(items.size(), 4u);
    void* fifth = pool.allocate();
    EXPECT_EQ(pool.getChunkCount(), 2u);
    EXPECT_EQ(items.count(fifth), 0u);

    void* some = *items.begin();
    pool.free(some);
    EXPECT_EQ(pool.allocate(), some);
}

TEST(ItemPoolTest, FreeStackGrowsByHalfPlusTwenty)
{
    ItemPool twenty(4, 80);
    EXPECT_EQ(twenty.getFreeCapacity(), 0u);
    void* item = twenty.allocate(); // 20 items pushed: capacity 0 -> 20
    EXPECT_EQ(twenty.getFreeCapacity(), 20u);
    twenty.free(item);
    EXPECT_EQ(twenty.getFreeCapacity(), 20u);

    ItemPool twentyOne(4, 84); // 21 items pushed: capacity 20 -> 20 * 3 / 2 + 20
    twentyOne.allocate();
    EXPECT_EQ(twentyOne.getFreeCapacity(), 50u);
}

TEST(ItemPoolTest, RefusesItemsLargerThanAChunk)
{
    ItemPool tooLarge(64, 32);
    EXPECT_EQ(tooLarge.allocate(), nullptr);
    ItemPool empty(0, 32);
    EXPECT_EQ(empty.allocate(), nullptr);
}
