#include "ResourceTestWorld.h"

#include "qz/engine/base/streambase/ObjectInputStream.h"
#include "qz/engine/base/streambase/ObjectOutputStream.h"
#include "qz/engine/base/treebase/IObjectTreeNodeIterator.h"

#include <gtest/gtest.h>

namespace qz::engine::base::resourcebase::test {
namespace {

TEST(DummyResourceHolderTest, DummyHasNoChildrenAndNoLuaState)
{
    ResourceTestWorld world;
    DummyResourceHolder* dummy = world.create<DummyResourceHolder>();
    ResourcePathNode* folder = world.create<ResourcePathNode>();
    EXPECT_EQ(dummy->getNumChildren(), 0);
    EXPECT_FALSE(dummy->addChild(folder));
    EXPECT_FALSE(dummy->removeChild(folder));
    EXPECT_EQ(folder->getParent(), nullptr);
    EXPECT_EQ(dummy->getChildIterator()->next(), nullptr);
    EXPECT_EQ(dummy->getLuaState(), nullptr);
    EXPECT_TRUE(dummy->isResourcePlaceholder());
    EXPECT_FALSE(folder->isResourcePlaceholder());
}

TEST(DummyResourceHolderTest, NameIsWrittenAndLeavesTheNameIndexWithTheDummy)
{
    ResourceTestWorld world;
    DummyResourceHolder* dummy = world.create<DummyResourceHolder>();
    dummy->setNameProperty(qz::string::DynamicString("data/missing.tga"));
    streambase::ObjectOutputStream out(1, world.manager.getStreamObjectManager(), "");
    dummy->write(out);
    out.finalize();
    DummyResourceHolder* read = world.create<DummyResourceHolder>();
    streambase::ObjectInputStream in(1, world.manager.getStreamObjectManager(), out.getData(), out.getSize());
    read->read(in, false);
    EXPECT_STREQ(read->getName().getChars(), "data/missing.tga");

    world.manager.deleteObject(dummy);
    world.manager.deleteObject(read);
    EXPECT_EQ(world.manager.findObjectByName(qz::string::DynamicString("data/missing.tga")), nullptr);
}

} // namespace
} // namespace qz::engine::base::resourcebase::test
