#include "qz/memory/FixedBlockPool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

using qz::memory::FixedBlockPool;

namespace {

TEST(FixedBlockPoolTest, FirstChunkExistsFromTheStart)
{
    FixedBlockPool pool(4096 / 10, 16, 0, 1);
    EXPECT_EQ(pool.getChunkCount(), 1u);
    EXPECT_EQ(pool.getLiveBlockCount(), 0u);
}

TEST(FixedBlockPoolTest, BlockSizeRoundsToTheAlignment)
{
    struct Case
    {
        std::uint32_t size, alignment, expected;
    } cases[] = {{7, 1, 7}, {7, 0, 8}, {80, 64, 128}, {96, 64, 128}, {64, 64, 64}};
    for (const Case& c : cases) {
        FixedBlockPool pool(8, c.size, 0, c.alignment);
        EXPECT_EQ(pool.getBlockSize(), c.expected) << c.size << " aligned " << c.alignment;
    }
}

TEST(FixedBlockPoolTest, BlocksAreDistinctAlignedAndAddChunksWhenUsedUp)
{
    FixedBlockPool pool(3, 80, 0, 64);
    std::vector<void*> blocks;
    for (int i = 0; i < 10; ++i) {
        void* block = pool.allocateBlock();
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % 64, 0u);
        std::memset(block, i, pool.getBlockSize());
        blocks.push_back(block);
    }
    EXPECT_EQ(pool.getChunkCount(), 4u);
    EXPECT_EQ(pool.getLiveBlockCount(), 10u);
    EXPECT_EQ(std::set<void*>(blocks.begin(), blocks.end()).size(), 10u);
    for (int i = 0; i < 10; ++i) {
        const auto* bytes = static_cast<const unsigned char*>(blocks[i]);
        EXPECT_EQ(bytes[0], i);
        EXPECT_EQ(bytes[pool.getBlockSize() - 1], i);
    }
}

TEST(FixedBlockPoolTest, FreedBlocksComeBackMostRecentFirst)
{
    FixedBlockPool pool(4, 13, 0, 1);
    void* a = pool.allocateBlock();
    void* b = pool.allocateBlock();
    void* c = pool.allocateBlock();
    pool.freeBlock(a);
    pool.freeBlock(c);
    EXPECT_EQ(pool.getLiveBlockCount(), 1u);
    EXPECT_EQ(pool.allocateBlock(), c);
    EXPECT_EQ(pool.allocateBlock(), a);
    void* d = pool.allocateBlock();
    EXPECT_NE(d, a);
    EXPECT_NE(d, b);
    EXPECT_NE(d, c);
    EXPECT_EQ(pool.getLiveBlockCount(), 4u);
    EXPECT_EQ(pool.getChunkCount(), 1u);
}

TEST(FixedBlockPoolTest, ManyFreesGrowTheFreedStack)
{
    FixedBlockPool pool(16, 8, 0, 0);
    std::vector<void*> blocks;
    for (int i = 0; i < 100; ++i) {
        blocks.push_back(pool.allocateBlock());
    }
    for (void* block : blocks) {
        pool.freeBlock(block);
    }
    EXPECT_EQ(pool.getLiveBlockCount(), 0u);
    for (int i = 99; i >= 0; --i) {
        EXPECT_EQ(pool.allocateBlock(), blocks[i]);
    }
    EXPECT_EQ(pool.getChunkCount(), 7u);
}

} // namespace
