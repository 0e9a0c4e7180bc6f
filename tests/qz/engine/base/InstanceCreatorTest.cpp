#include "qz/engine/base/InstanceCreator.h"

#include "qz/engine/base/objectbase/ClassFlags.h"

#include "InstanceManagerTestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qz::engine::base::test {
namespace {

class InstanceCreatorTest : public ::testing::Test
{
protected:
    handle::UH namedType() { return scene.staticTypeOf<TestNamedInstance>()->getUnifiedHandle(); }

    InstanceManagerTestWorld scene;
    InstanceManager& instances = scene.instances;
};

TEST_F(InstanceCreatorTest, ByDefaultMakesAStartedLocalRunTimeObjectUnderTheRoot)
{
    TestNamedInstance* made = nullptr;
    {
        InstanceCreator<TestNamedInstance> creator(&instances, namedType());
        ASSERT_TRUE(creator.isValid());
        made = creator.getObject();
        EXPECT_EQ(scene.sceneRoot, made->getParent());
        EXPECT_EQ(0, made->starts);
    }
    EXPECT_NE(0u, made->getFlags() & objectbase::CLASS_FLAG_NO_SAVE);
    EXPECT_EQ(NetSyncModeNotSupported, made->getNetSyncMode());
    EXPECT_EQ(1, made->starts);
}

TEST_F(InstanceCreatorTest, SyncedCreationAnnouncesOnceBeforeTheStart)
{
    struct Syncer : RecordingNetSyncer
    {
        void syncInstanceCreation(InstanceBase* object) override
        {
            startsSeen = static_cast<TestNamedInstance*>(object)->starts;
            RecordingNetSyncer::syncInstanceCreation(object);
        }
        int startsSeen = -1;
    } syncer;
    InstanceCreator<TestNamedInstance> creator(&instances, scene.sceneRoot, namedType());
    ASSERT_TRUE(creator.isValid());
    TestNamedInstance* made = creator.getObject();
    made->setNetSyncer(&syncer);
    creator.syncedCreation = true;
    EXPECT_TRUE(creator.finalize());
    EXPECT_TRUE(creator.finalize()); // does nothing more
    EXPECT_NE(0u, made->getFlags() & objectbase::CLASS_FLAG_NET_SYNC_JOIN_DATA_ONLY);
    EXPECT_EQ(0u, made->getFlags() & objectbase::CLASS_FLAG_NO_SAVE);
    EXPECT_NE(NetSyncModeNotSupported, made->getNetSyncMode());
    EXPECT_EQ(1, std::count(syncer.calls.begin(), syncer.calls.end(), "syncInstanceCreation"));
    EXPECT_EQ(0, syncer.startsSeen);
    EXPECT_EQ(1, made->starts);
    made->setNetSyncer(nullptr);
}

TEST_F(InstanceCreatorTest, RefusesMissingOrStoppingParentsAndOwners)
{
    const std::int32_t created = scene.world.manager.getCreatedCount();
    {
        InstanceCreator<TestNamedInstance> noParent(&instances, nullptr, namedType());
        EXPECT_FALSE(noParent.isValid());
        InstanceCreator<TestComponentA> noOwner(&instances, nullptr,
                                                scene.staticTypeOf<TestComponentA>()->getUnifiedHandle());
        EXPECT_FALSE(noOwner.isValid());
        InstanceCreator<TestNamedInstance> noManager(nullptr, scene.sceneRoot, namedType());
        EXPECT_FALSE(noManager.isValid());
        scene.sceneRoot->setStateFlags(InstanceBase::STATE_STOPPING);
        InstanceCreator<TestNamedInstance> stopping(&instances, scene.sceneRoot, namedType());
        EXPECT_FALSE(stopping.isValid());
    }
    EXPECT_EQ(created, scene.world.manager.getCreatedCount());
}

TEST_F(InstanceCreatorTest, StartsAnUnstartedParentAndHandsOutOnlyObjectsOfItsClass)
{
    auto* parent = static_cast<TestNamedInstance*>(instances.createNewInstance(scene.sceneRoot, namedType()));
    {
        InstanceCreator<TestComponentA> component(&instances, parent, scene.staticTypeOf<TestComponentA>()->getUnifiedHandle());
        EXPECT_TRUE(component.isValid());
        EXPECT_EQ(1, parent->starts);
        EXPECT_EQ(parent, component.getObject()->getOwner());
    }
    EXPECT_TRUE(parent->getComponent(0)->getStateFlags() & InstanceBase::STATE_STARTED);

    // A type of another class: made and attached, but not handed out, marked or started.
    const std::int32_t children = parent->getNumChildren();
    {
        InstanceCreator<TestValueInstance> other(&instances, parent, namedType());
        EXPECT_FALSE(other.isValid());
        EXPECT_EQ(nullptr, other.getObject());
    }
    ASSERT_EQ(children + 1, parent->getNumChildren());
    EXPECT_EQ(0, static_cast<TestNamedInstance*>(parent->getChild(children))->starts);

    // Skipping the finishing step leaves the object unmarked and unstarted.
    TestNamedInstance* skipped = nullptr;
    {
        InstanceCreator<TestNamedInstance> creator(&instances, parent, namedType());
        creator.finalized = true;
        skipped = creator.getObject();
    }
    EXPECT_EQ(0, skipped->starts);
    EXPECT_EQ(0u, skipped->getFlags() & objectbase::CLASS_FLAG_NO_SAVE);
}

} // namespace
} // namespace qz::engine::base::test
