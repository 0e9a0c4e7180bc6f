#include "ResourceTestWorld.h"

#include "qz/engine/base/streambase/ObjectInputStream.h"
#include "qz/engine/base/streambase/ObjectOutputStream.h"

#include <gtest/gtest.h>

namespace qz::engine::base::resourcebase::test {
namespace {

TEST(ResourceRootTest, RootWritesOnlyItsTimeStamp)
{
    ResourceTestWorld world;
    world.root->setName(qz::string::DynamicString("root"));
    world.root->setAlwaysReferenced(true);

    streambase::ObjectOutputStream out(1, world.manager.getStreamObjectManager(), "");
    world.root->write(out);
    out.finalize();
    ResourceRoot* read = world.create<ResourceRoot>();
    streambase::ObjectInputStream in(1, world.manager.getStreamObjectManager(), out.getData(), out.getSize());
    read->read(in, false);
    EXPECT_FALSE(in.hasError());
    EXPECT_EQ(in.getBytesLeft(), 0u);
    EXPECT_TRUE(read->getName().isEmpty());
    EXPECT_FALSE(read->isAlwaysLoaded());
    EXPECT_EQ(read->getFileTimeStamp(), -1);
}

TEST(ResourceRootTest, RequestedLoadLeavesTheRootLoadingWithoutStatistics)
{
    ResourceTestWorld world;
    int loaded = 0;
    auto connection = world.root->connectLoaded([&] { ++loaded; });
    world.root->requestLoad();
    EXPECT_EQ(world.root->getLoadState(), ResourceBase::LOAD_STATE_LOADING);
    EXPECT_EQ(loaded, 0);
    EXPECT_EQ(world.stats.getStats(0).count, 0);
    world.root->unload();
    EXPECT_EQ(world.root->getLoadState(), ResourceBase::LOAD_STATE_UNLOADING);
}

} // namespace
} // namespace qz::engine::base::resourcebase::test
