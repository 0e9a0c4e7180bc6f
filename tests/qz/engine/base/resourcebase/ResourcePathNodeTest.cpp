#include "ResourceTestWorld.h"

#include "qz/engine/base/ObjectProperty.h"

#include <gtest/gtest.h>

namespace qz::engine::base::resourcebase::test {
namespace {

TEST(ResourcePathNodeTest, FolderLoadsWithinItsReferenceAndUnloadsAtTheLast)
{
    ResourceTestWorld world;
    ResourcePathNode* folder = world.create<ResourcePathNode>();
    EXPECT_EQ(folder->getStatisticsCategory(), 17);
    int loaded = 0;
    auto connection = folder->connectLoaded([&] { ++loaded; });
    folder->addReference();
    EXPECT_EQ(folder->getLoadState(), ResourceBase::LOAD_STATE_LOADED);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(world.stats.getStats(17).count, 1);
    folder->release();
    EXPECT_EQ(folder->getLoadState(), ResourceBase::LOAD_STATE_NOT_LOADED);
    EXPECT_EQ(world.stats.getStats(17).count, 0);

    folder->setFileName(qz::string::DynamicString("data/folder"));
    folder->setAlwaysReferenced(true);
    EXPECT_FALSE(folder->isScriptSaveNeeded());
}

TEST(ResourcePathNodeTest, DeletingALoadedFolderWithdrawsItsStatistics)
{
    ResourceTestWorld world;
    ResourcePathNode* folder = world.create<ResourcePathNode>();
    folder->addReference();
    world.manager.deleteObject(folder);
    EXPECT_EQ(world.stats.getStats(17).count, 0);
    EXPECT_EQ(world.stats.getStats(17).peakCount, 1);
}

} // namespace
} // namespace qz::engine::base::resourcebase::test
