#include "ResourceTestWorld.h"

#include <gtest/gtest.h>

namespace qz::engine::base::resourcebase::test {
namespace {

void expectFigures(const ResourceStatsManager::ResourceStats& stats, std::int32_t memory, std::int32_t graphics,
                   std::int32_t count)
{
    EXPECT_EQ(stats.memory, memory);
    EXPECT_EQ(stats.graphicsMemory, graphics);
    EXPECT_EQ(stats.count, count);
}

TEST(ResourceStatsManagerTest, TextureLoadRaisesItsCategoryTheTotalsAndTheRendererFigures)
{
    ResourceTestWorld world;
    world.stats.setRenderingModule(&world.renderer);
    TestTextureResource* texture = world.addTexture("data/a.tga");
    texture->bytes = 1024;
    texture->graphicsBytes = 4096;
    world.renderer.memory = 777;
    world.renderer.count = 3;
    texture->addReference();
    expectFigures(world.stats.getStats(2), 1024, 4096, 1);
    expectFigures(world.stats.getStats(0), 1024, 4096, 1);
    EXPECT_EQ(world.stats.getStats(1).graphicsMemory, 777);
    EXPECT_EQ(world.stats.getStats(1).count, 3);

    texture->release();
    expectFigures(world.stats.getStats(2), 0, 0, 0);
    expectFigures(world.stats.getStats(0), 0, 0, 0);
    EXPECT_EQ(world.stats.getStats(2).peakMemory, 1024);
    EXPECT_EQ(world.stats.getStats(2).peakGraphicsMemory, 4096);
    EXPECT_EQ(world.stats.getStats(0).peakCount, 1);
}

TEST(ResourceStatsManagerTest, WithoutARendererTextureLoadsCountLikeAnyOther)
{
    ResourceStatsManager stats;
    stats.resourceLoaded(2, 512, 0, 0);
    stats.resourceLoaded(19, 1024, 0, 0);
    expectFigures(stats.getStats(1), 0, 0, 0);
    expectFigures(stats.getStats(19), 1024, 0, 1);
    expectFigures(stats.getStats(0), 1536, 0, 2);
    stats.resourceUnloaded(19, 1024, 0, 0);
    stats.resourceUnloaded(19, 1024, 0, 0);
    EXPECT_EQ(stats.getStats(19).count, -1);
    EXPECT_EQ(stats.getStats(19).peakCount, 1);
}

TEST(ResourceStatsManagerTest, ExtraAllocationsCountReferencesByName)
{
    ResourceStatsManager stats;
    const qz::string::DynamicString name("shadow");
    stats.extraAllocationAdded(3, name, 100, 200);
    stats.extraAllocationAdded(3, name, 5, 5);
    ASSERT_EQ(stats.getExtraAllocations().at(3).count(name), 1u);
    EXPECT_EQ(stats.getExtraAllocations().at(3).at(name).bytes, 100);
    stats.extraAllocationRemoved(3, name);
    EXPECT_EQ(stats.getExtraAllocations().at(3).at(name).references, 1);
    stats.extraAllocationRemoved(3, name);
    EXPECT_EQ(stats.getExtraAllocations().at(3).count(name), 0u);
    stats.extraAllocationRemoved(3, name);
    stats.extraAllocationRemoved(40, name);
    expectFigures(stats.getStats(0), 0, 0, 0);
}

TEST(ResourceStatsManagerTest, ResourceExtraAllocationsFollowItsLoads)
{
    ResourceTestWorld world;
    TestTextureResource* texture = world.addTexture("data/a.tga");
    const qz::string::DynamicString name("mips");
    texture->addExtraAllocation(name, 5, 64, 128);
    texture->addExtraAllocation(name, 6, 1, 1);
    texture->addReference();
    EXPECT_EQ(world.stats.getExtraAllocations().at(5).at(name).graphicsBytes, 128);
    texture->release();
    EXPECT_EQ(world.stats.getExtraAllocations().at(5).count(name), 0u);
    EXPECT_TRUE(texture->getExtraAllocations().empty());
}

} // namespace
} // namespace qz::engine::base::resourcebase::test
