#include "qz/engine/base/InstanceManager.h"

#include "qz/engine/base/IContextNetSyncer.h"
#include "qz/engine/base/objectbase/ClassFlags.h"

#include "InstanceManagerTestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qz::engine::base::test {
namespace {

using qz::string::DynamicString;

class InstanceManagerTest : public ::testing::Test
{
protected:
    TestNamedInstance* named(const char* name)
    {
        auto* instance = static_cast<TestNamedInstance*>(
            scene.instances.createNewInstance(scene.sceneRoot, scene.staticTypeOf<TestNamedInstance>()->getUnifiedHandle()));
        instance->setNameValue(DynamicString(name));
        return instance;
    }

    InstanceManagerTestWorld scene;
    InstanceManager& instances = scene.instances;
};

TEST_F(InstanceManagerTest, CreatesRegistersAndFindsInstances)
{
    typebase::TypeBase* a = scene.staticTypeOf<TestComponentA>();
    typebase::TypeBase* crate = scene.typeOf<TestNamedInstance>("Crate", {a});
    const std::int32_t created = scene.world.manager.getCreatedCount();
    InstanceBase* instance = instances.createNewInstance(scene.sceneRoot, crate->getUnifiedHandle());
    ASSERT_NE(nullptr, instance);
    EXPECT_EQ(scene.sceneRoot, instance->getParent());
    EXPECT_EQ(crate->getUnifiedHandle(), instance->getTypeUH());
    ASSERT_EQ(1, instance->getNumComponents());
    EXPECT_NE(0u, instance->getFlags() & objectbase::CLASS_FLAG_HAS_GUID);
    EXPECT_NE(0u, instance->getComponent(0)->getFlags() & objectbase::CLASS_FLAG_HAS_GUID);
    EXPECT_FALSE(instance->getStateFlags() & InstanceBase::STATE_STARTED);
    EXPECT_EQ(instance, instances.getInstanceByUH(instance->getUnifiedHandle()));
    EXPECT_TRUE(instances.doesInstanceExist(instance->getComponent(0)->getUnifiedHandle()));
    EXPECT_EQ(instance, instances.findInstanceByGUID(instance->getGUID()));
    EXPECT_TRUE(instances.hasLocalMaster(instance->getUnifiedHandle()));
    static_cast<TestNamedInstance*>(instance)->setNameValue(DynamicString("crate1"));
    EXPECT_EQ(instance, instances.findInstanceByName(DynamicString("crate1")));

    // Handles of other things find nothing; a dummy type makes nothing.
    EXPECT_FALSE(instances.doesInstanceExist(crate->getUnifiedHandle()));
    EXPECT_FALSE(instances.doesInstanceExist(handle::UH_NONE));
    EXPECT_EQ(nullptr, instances.findInstanceByName(DynamicString("Crate")));
    GUID missing = scene.world.generator.generateTypeGUID("Missing", 2, false);
    treebase::IEditableObjectTreeNode* dummy = scene.manager.createDummyTypeHolder(missing);
    EXPECT_EQ(nullptr, instances.createNewInstanceOrComponent(nullptr, dummy->getUnifiedHandle()));
    EXPECT_EQ(nullptr, instances.createNewInstance(nullptr, instance->getUnifiedHandle()));
    EXPECT_EQ(nullptr, instances.createNewComponent(nullptr, a->getUnifiedHandle()));
    EXPECT_EQ(nullptr, instances.createNewComponent(instance, crate->getUnifiedHandle()));
    EXPECT_EQ(created + 2, scene.world.manager.getCreatedCount());

    // A component as parent: the instance goes under its final owner.
    InstanceBase* child = instances.createNewInstance(instance->getComponent(0), crate->getUnifiedHandle());
    EXPECT_EQ(instance, child->getParent());

    // Registration keeps a GUID that was given; the GUIDs of handles differ.
    const GUID kept = child->getGUID();
    instances.registerInstance(child);
    EXPECT_EQ(kept, child->getGUID());
    EXPECT_NE(instances.createGUID(child), instances.createGUID(child));
    ComponentBase* added = instances.createNewComponent(child, a->getUnifiedHandle());
    ASSERT_NE(nullptr, added);
    EXPECT_EQ(child, added->getOwner());
    EXPECT_NE(0u, added->getFlags() & objectbase::CLASS_FLAG_HAS_GUID);
}

TEST_F(InstanceManagerTest, QueuedDeletesRunOnceAndSkipSlotsThatChangedHands)
{
    TestNamedInstance* first = named("first");
    TestNamedInstance* second = named("second");
    TestNamedInstance* third = named("third");
    const handle::UH firstUH = first->getUnifiedHandle();
    instances.deleteInstance(firstUH);
    instances.deleteInstance(firstUH);
    instances.deleteInstance(handle::UH_NONE);
    // The slot's object now answers to another GUID: its entry is skipped.
    instances.deleteInstanceWithoutSync(second->getUnifiedHandle());
    scene.world.manager.changeObjectGUID(second, scene.world.generator.generate(77, 3));
    // A stop that queues another deletion is served in the same call.
    third->onStop = [](TestNamedInstance* self) {
        self->getInstanceManager()->deleteInstance(
            self->getInstanceManager()->findInstanceByName(DynamicString("fourth"))->getUnifiedHandle());
    };
    named("fourth");
    third->start();
    instances.deleteInstance(third->getUnifiedHandle());
    EXPECT_EQ(4u, instances.getNumPendingDeletes());

    instances.processQueuedDeletes();
    EXPECT_EQ(0u, instances.getNumPendingDeletes());
    EXPECT_FALSE(instances.doesInstanceExist(firstUH));
    EXPECT_EQ(second, instances.findInstanceByName(DynamicString("second")));
    EXPECT_EQ(nullptr, instances.findInstanceByName(DynamicString("third")));
    EXPECT_EQ(nullptr, instances.findInstanceByName(DynamicString("fourth")));
}

/// The dependency cascade on an instance with TestComponentA, TestComponentB and a
/// TestDependentComponent (requires A, optionally B).
class CascadeTest : public InstanceManagerTest
{
protected:
    void SetUp() override
    {
        typebase::TypeBase* type = scene.typeOf<TestNamedInstance>(
            "Machine", {scene.staticTypeOf<TestComponentA>(), scene.staticTypeOf<TestComponentB>(),
                        scene.staticTypeOf<TestDependentComponent>()});
        owner = instances.createNewInstance(scene.sceneRoot, type->getUnifiedHandle());
        ASSERT_EQ(3, owner->getNumComponents());
        a = owner->getComponent(0);
        b = owner->getComponent(1);
        dependent = static_cast<TestDependentComponent*>(owner->getComponent(2));
        ASSERT_EQ(a, dependent->a);
        ASSERT_EQ(b, dependent->b);
        owner->start();
    }

    InstanceBase* owner = nullptr;
    ComponentBase* a = nullptr;
    ComponentBase* b = nullptr;
    TestDependentComponent* dependent = nullptr;
};

TEST_F(CascadeTest, ARequiredDependentGoesFirstAndAnOptionalOneLetsGo)
{
    instances.deleteInstanceInstantlyWithoutSync(b);
    ASSERT_EQ(2, owner->getNumComponents());
    EXPECT_EQ(nullptr, dependent->b);
    EXPECT_EQ(a, dependent->a);
    instances.deleteInstanceInstantlyWithoutSync(a);
    EXPECT_EQ(0, owner->getNumComponents());
}

TEST_F(CascadeTest, KeptDependentsOnlyLoseTheirPointers)
{
    a->setComponentFlags(a->getComponentFlags() | 0x10);
    instances.deleteInstanceInstantlyWithoutSync(a);
    ASSERT_EQ(2, owner->getNumComponents());
    EXPECT_EQ(nullptr, dependent->a);
    EXPECT_EQ(b, dependent->b);
}

TEST_F(CascadeTest, ATypeChangeMarksAndNamesTheDependentItDeletes)
{
    a->setComponentFlags(a->getComponentFlags() | ComponentBase::COMPONENT_REMOVED_BY_TYPE_CHANGE);
    instances.deleteInstanceInstantlyWithoutSync(a);
    EXPECT_EQ(1, owner->getNumComponents());
    EXPECT_EQ("Deleted TestDependentComponent during type change because of a non-optional dependency. This is "
              "likely unwanted.",
              instances.getLastWarning());
}

TEST_F(CascadeTest, DeletingTheOwnerTakesComponentsLastFirstWithoutCascade)
{
    const handle::UH ownerUH = owner->getUnifiedHandle();
    const handle::UH aUH = a->getUnifiedHandle();
    InstanceBase::deleteInstanceNow(owner);
    EXPECT_FALSE(instances.doesInstanceExist(ownerUH));
    EXPECT_FALSE(instances.doesInstanceExist(aUH));
}

struct RecordingContextSyncer : IContextNetSyncer
{
    INetSyncMessage* createDeletionMessage(InstanceBase*) override
    {
        calls.push_back("create");
        return new INetSyncMessage;
    }
    void sendMessage(INetSyncMessage* message) override
    {
        calls.push_back("send");
        delete message;
    }
    std::vector<std::string> calls;
};

TEST_F(InstanceManagerTest, DeletionMessagesAreMadeOnlyWhileTheContextRuns)
{
    RecordingContextSyncer syncer;
    instances.setNetSyncer(&syncer);
    instances.deleteInstanceInstantly(named("running"));
    EXPECT_EQ((std::vector<std::string>{"create", "send"}), syncer.calls);
    syncer.calls.clear();
    scene.sceneRoot->stop();
    TestNamedInstance* loading = named("loading");
    instances.deleteInstanceInstantly(loading);
    instances.deleteInstanceInstantly(nullptr);
    EXPECT_TRUE(syncer.calls.empty());
    EXPECT_EQ(nullptr, instances.findInstanceByName(DynamicString("loading")));
}

TEST_F(InstanceManagerTest, OnlyGlobalAndStateManagersWarnAboutEmptyNameLookUps)
{
    EXPECT_FALSE(instances.composeNameLookupWarning(DynamicString("nobody")));
    InstanceManager state(nullptr, &scene.world.stateManager, &scene.world.generator, nullptr);
    state.composeNameLookupWarning(DynamicString("nobody"));
    // Once per run, whichever manager asks.
    EXPECT_FALSE(state.composeNameLookupWarning(DynamicString("nobody")));
    EXPECT_EQ(nullptr, state.getTopmostInstanceRoot());
}

} // namespace
} // namespace qz::engine::base::test
