#include "qz/engine/base/InstanceBase.h"

#include "qz/engine/base/ComponentBase.h"
#include "qz/engine/base/DummyNetSyncer.h"
#include "qz/engine/base/objectbase/ClassId.h"
#include "qz/script/LuaState.h"
#include "qz/script/ScriptObject.h"

#include "InstanceTestWorld.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include <string>

namespace qz::engine::base::test {
namespace {

using qz::string::DynamicString;

class InstanceBaseTest : public ::testing::Test
{
protected:
    InstanceTestWorld world;
};

TEST_F(InstanceBaseTest, NewInstanceIsLocalUnstartedAndKeepsTheDummySyncer)
{
    InstanceBase* instance = world.make<InstanceBase>();
    ASSERT_NE(nullptr, instance);
    EXPECT_EQ(0x2200u, instance->getStateFlags());
    EXPECT_EQ(0x74736E49u, InstanceBase::getStaticObjectClass()->getClassId());
    EXPECT_EQ(-1, instance->getDiffListIndex());

    IInstanceNetSyncer* syncer = instance->getNetSyncer();
    EXPECT_EQ(DummyNetSyncer::getInstance(), syncer);
    EXPECT_TRUE(syncer->hasLocalMaster());
    EXPECT_TRUE(syncer->getMasterWeak());
    EXPECT_FALSE(syncer->isReceivingState());
    EXPECT_FALSE(syncer->isRestoringState());
    EXPECT_FALSE(syncer->isNetSyncComponent());
    EXPECT_EQ(MasterServer, syncer->getMaster());
    EXPECT_EQ(15.0f, syncer->getSyncFrequency());
    EXPECT_EQ(15.0f, syncer->getEffectiveSyncFrequency());
    EXPECT_EQ(nullptr, syncer->createDeletionMessage(instance));

    RecordingNetSyncer recording;
    instance->setNetSyncer(&recording);
    EXPECT_EQ(&recording, instance->getNetSyncer());
    instance->setNetSyncer(nullptr);
    EXPECT_EQ(DummyNetSyncer::getInstance(), instance->getNetSyncer());
}

TEST_F(InstanceBaseTest, InstancesMadeWhileTheDiffListRecordsAreRunTimeObjects)
{
    world.diffList.startRecording();
    InstanceBase* runtime = world.make<InstanceBase>();
    EXPECT_EQ(0x2201u, runtime->getStateFlags());
}

TEST_F(InstanceBaseTest, LeavingNotSupportedNeedsTheEnvironmentsOverride)
{
    struct Case
    {
        NetSyncMode from;
        NetSyncMode to;
        bool overrideSet;
        NetSyncMode expected;
    };
    const Case cases[] = {
        {NetSyncModeNotSupported, NetSyncModeDisabled, false, NetSyncModeNotSupported},
        {NetSyncModeNotSupported, NetSyncModeDisabled, true, NetSyncModeDisabled},
        {NetSyncModeDisabled, NetSyncModeNotSupported, false, NetSyncModeNotSupported},
        {NetSyncModeEventsAndProperties, NetSyncModeDisabledRecursively, false, NetSyncModeDisabledRecursively},
    };
    for (const Case& c : cases)
    {
        InstanceBase* instance = world.make<InstanceBase>();
        world.env->netSyncModeOverride = true;
        instance->setNetSyncMode(c.from);
        world.env->netSyncModeOverride = c.overrideSet;
        instance->setNetSyncMode(c.to);
        EXPECT_EQ(c.expected, instance->getNetSyncMode()) << c.from << " -> " << c.to;
        EXPECT_NE(0u, instance->getStateFlags() & InstanceBase::STATE_CHANGED);
    }
}

TEST_F(InstanceBaseTest, PropertyChangesMarkTheInstanceAndListIt)
{
    InstanceBase* instance = world.make<InstanceBase>();
    const std::int32_t index = InstanceBase::getStaticObjectClass()->findPropertyIndexByName("NetSyncMode");
    instance->setNetSyncMode(NetSyncModeDisabled);
    EXPECT_EQ(InstanceBase::PROPERTY_CHANGE_MARKS, instance->getPropertyFlags(index) & InstanceBase::PROPERTY_CHANGE_MARKS);
    EXPECT_TRUE(world.changedNodes.contains(instance));
    EXPECT_TRUE(world.diffList.isListed(instance));
}

TEST_F(InstanceBaseTest, AddChildRefusesNullAndItselfAndMovesChildren)
{
    InstanceBase* a = world.make<InstanceBase>();
    InstanceBase* b = world.make<InstanceBase>();
    InstanceBase* child = world.make<InstanceBase>();
    EXPECT_FALSE(a->addChild(nullptr));
    EXPECT_FALSE(a->addChild(a));
    EXPECT_FALSE(a->canAddChild(a));
    EXPECT_TRUE(a->canAddChild(b));

    ASSERT_TRUE(a->addChild(child));
    ASSERT_TRUE(b->addChild(child));
    EXPECT_EQ(0, a->getNumChildren());
    EXPECT_EQ(child, b->getChild(0));
    EXPECT_EQ(b, child->getParent());
    EXPECT_EQ(nullptr, b->getChild(1));
    EXPECT_TRUE(b->isDescendant(child));
    EXPECT_FALSE(child->isDescendant(b));
}

TEST_F(InstanceBaseTest, AddingAnAncestorFirstMovesThisInstanceIntoItsPlace)
{
    InstanceBase* root = world.make<InstanceBase>();
    InstanceBase* b = world.make<InstanceBase>();
    InstanceBase* a = world.make<InstanceBase>();
    ASSERT_TRUE(root->addChild(b));
    ASSERT_TRUE(b->addChild(a));

    ASSERT_TRUE(a->addChild(b));
    EXPECT_EQ(root, a->getParent());
    EXPECT_EQ(a, b->getParent());
    EXPECT_EQ(a, root->getChild(0));
    EXPECT_EQ(1, root->getNumChildren());

    // Without a parent the ancestor cannot make room: nothing changes.
    InstanceBase* top = world.make<InstanceBase>();
    InstanceBase* below = world.make<InstanceBase>();
    ASSERT_TRUE(top->addChild(below));
    EXPECT_FALSE(below->addChild(top));
    EXPECT_EQ(top, below->getParent());
    EXPECT_EQ(nullptr, top->getParent());
}

TEST_F(InstanceBaseTest, ChildrenAttachedWhileRecordingAreMarkedAndTheParentListed)
{
    InstanceBase* parent = world.make<InstanceBase>();
    InstanceBase* loaded = world.make<InstanceBase>();
    world.diffList.startRecording();
    ASSERT_TRUE(parent->addChild(loaded));
    EXPECT_NE(0u, loaded->getStateFlags() & InstanceBase::STATE_RUNTIME_ATTACHED);
    EXPECT_TRUE(world.diffList.isListed(parent));
}

TEST_F(InstanceBaseTest, DeletingAnInstanceDeletesItsChildrenAndRecordsLoadedOnes)
{
    InstanceBase* parent = world.make<InstanceBase>();
    InstanceBase* child = world.make<InstanceBase>();
    ASSERT_TRUE(parent->addChild(child));
    const handle::UH childUH = child->getUnifiedHandle();
    const GUID parentGUID = parent->getGUID();
    InstanceBase::deleteInstanceNow(parent);
    EXPECT_EQ(nullptr, world.manager.getObjectByUH(childUH));
    ASSERT_EQ(2u, world.diffList.getDeletedGUIDs().size());
    EXPECT_EQ(parentGUID, world.diffList.getDeletedGUIDs()[1]);
}

TEST_F(InstanceBaseTest, ComponentsMoveBetweenOwnersAndAreFoundByFamilyNameAndType)
{
    InstanceBase* first = world.make<InstanceBase>();
    InstanceBase* second = world.make<InstanceBase>();
    auto* a = world.make<TestComponentA>();
    auto* derived = world.make<TestComponentADerived>();
    auto* b = world.make<TestComponentB>();
    const handle::UH typeOfB{0x1234};
    b->setTypeUHValue(typeOfB);

    EXPECT_FALSE(first->addComponent(nullptr));
    ASSERT_TRUE(first->addComponent(a));
    ASSERT_TRUE(second->addComponent(a));
    EXPECT_EQ(0, first->getNumComponents());
    EXPECT_EQ(second, a->getOwner());
    ASSERT_TRUE(second->addComponent(b));
    ASSERT_TRUE(second->addComponent(derived));

    EXPECT_EQ(a, second->findComponentByClass(TestComponentA::getStaticObjectClass()));
    EXPECT_EQ(derived, second->findComponentByClass(TestComponentADerived::getStaticObjectClass()));
    EXPECT_EQ(b, second->findComponentByClass(TestComponentB::getStaticObjectClass()));
    EXPECT_EQ(a, second->findComponentByClass(ComponentBase::getStaticObjectClass()));
    EXPECT_EQ(nullptr, first->findComponentByClass(TestComponentA::getStaticObjectClass()));
    EXPECT_EQ(a, second->findComponentByClassName(DynamicString("ComponentBase")));
    EXPECT_EQ(derived, second->findComponentByClassName(DynamicString("TestComponentADerived")));
    EXPECT_EQ(b, second->findComponentByExactType(typeOfB));
    EXPECT_EQ(nullptr, second->findComponentByExactType(handle::UH{0x999}));
    EXPECT_EQ(2, second->countComponentsOfClass(TestComponentA::getStaticObjectClass()));
    EXPECT_EQ(nullptr, second->getComponent(3));
    EXPECT_EQ(nullptr, second->getComponent(-1));

    EXPECT_FALSE(first->removeComponent(b));
    ASSERT_TRUE(second->removeComponent(a));
    EXPECT_EQ(nullptr, a->getOwner());
    EXPECT_EQ(derived, second->findComponentByClass(TestComponentA::getStaticObjectClass()));
}

TEST_F(InstanceBaseTest, AComponentCannotComeToOwnItself)
{
    auto* outer = world.make<TestComponentA>();
    auto* inner = world.make<TestComponentB>();
    ASSERT_TRUE(outer->addComponent(inner));
    EXPECT_FALSE(inner->addComponent(outer));
    EXPECT_FALSE(outer->addComponent(outer));
    EXPECT_EQ(outer, inner->getOwner());
}

TEST_F(InstanceBaseTest, ExcludeFromDiffSaveMarksTheInstanceAndEveryComponent)
{
    InstanceBase* instance = world.make<InstanceBase>();
    auto* a = world.make<TestComponentA>();
    auto* inner = world.make<TestComponentB>();
    ASSERT_TRUE(a->addComponent(inner));
    ASSERT_TRUE(instance->addComponent(a));

    instance->setExcludeFromDiffSave(true);
    EXPECT_TRUE(instance->getExcludeFromDiffSave());
    for (InstanceBase* marked : {instance, static_cast<InstanceBase*>(a), static_cast<InstanceBase*>(inner)})
        EXPECT_NE(0u, marked->getStateFlags() & InstanceBase::STATE_EXCLUDED_FROM_DIFF_SAVE);

    auto* later = world.make<TestComponentB>();
    ASSERT_TRUE(instance->addComponent(later));
    EXPECT_NE(0u, later->getStateFlags() & InstanceBase::STATE_EXCLUDED_FROM_DIFF_SAVE);

    instance->setExcludeFromDiffSave(false);
    EXPECT_EQ(0u, inner->getStateFlags() & InstanceBase::STATE_EXCLUDED_FROM_DIFF_SAVE);
    EXPECT_EQ(0u, later->getStateFlags() & InstanceBase::STATE_EXCLUDED_FROM_DIFF_SAVE);
}

TEST_F(InstanceBaseTest, StartRunsOnceAndADependencyLeftUnboundFailsIt)
{
    InstanceBase* instance = world.make<InstanceBase>();
    auto* dependent = world.make<TestDependentComponent>();
    ASSERT_TRUE(instance->addComponent(dependent));

    EXPECT_FALSE(instance->start());
    EXPECT_NE(0u, instance->getStateFlags() & InstanceBase::STATE_STARTED);
    EXPECT_NE(0u, dependent->getStateFlags() & InstanceBase::STATE_STARTED);
    const std::uint32_t state = instance->getStateFlags();
    EXPECT_FALSE(instance->start());
    EXPECT_EQ(state, instance->getStateFlags());

    // With the required one bound, the optional one does not fail the start, only the
    // strict check.
    InstanceBase* other = world.make<InstanceBase>();
    auto* bound = world.make<TestDependentComponent>();
    auto* a = world.make<TestComponentA>();
    ASSERT_TRUE(other->addComponent(a));
    ASSERT_TRUE(other->addComponent(bound));
    EXPECT_EQ(a, bound->a);
    EXPECT_TRUE(other->start());
    EXPECT_TRUE(bound->checkDependencies(false, false));
    EXPECT_FALSE(bound->checkDependencies(true, true));
    EXPECT_TRUE(bound->hasDependency(a, false));
    EXPECT_TRUE(other->isRunning());
}

TEST_F(InstanceBaseTest, AComponentThatFailsFailsItsOwnerButAChildDoesNot)
{
    InstanceBase* parent = world.make<InstanceBase>();
    InstanceBase* child = world.make<InstanceBase>();
    auto* failing = world.make<TestDependentComponent>();
    ASSERT_TRUE(child->addComponent(world.make<TestComponentA>()));
    ASSERT_TRUE(child->addComponent(failing));
    failing->failStart = true;
    ASSERT_TRUE(parent->addChild(child));
    EXPECT_TRUE(parent->start());
    EXPECT_NE(0u, child->getStateFlags() & InstanceBase::STATE_STARTED);

    // Without the start-children bit only the components start.
    InstanceBase* alone = world.make<InstanceBase>();
    InstanceBase* unstarted = world.make<InstanceBase>();
    ASSERT_TRUE(alone->addChild(unstarted));
    alone->setStateFlags(alone->getStateFlags() & ~InstanceBase::STATE_START_CHILDREN);
    EXPECT_TRUE(alone->start());
    EXPECT_EQ(0u, unstarted->getStateFlags() & InstanceBase::STATE_STARTED);
}

TEST_F(InstanceBaseTest, AComponentDeletedDuringStartLeavesTheOwnerStarted)
{
    InstanceBase* instance = world.make<InstanceBase>();
    auto* a = world.make<TestComponentA>();
    auto* deleter = world.make<TestDependentComponent>();
    auto* victim = world.make<TestComponentB>();
    ASSERT_TRUE(instance->addComponent(a));
    ASSERT_TRUE(instance->addComponent(deleter));
    ASSERT_TRUE(instance->addComponent(victim));
    deleter->deleteOnStart = victim;
    EXPECT_TRUE(instance->start());
    EXPECT_EQ(2, instance->getNumComponents());
    EXPECT_EQ(nullptr, deleter->b);
    EXPECT_NE(0u, instance->getStateFlags() & InstanceBase::STATE_STARTED);
}

TEST_F(InstanceBaseTest, StopWhileAChildDeletesASiblingStopsEachRemainingChildOnce)
{
    InstanceBase* parent = world.make<InstanceBase>();
    TestNamedInstance* children[4];
    for (TestNamedInstance*& child : children)
    {
        child = world.make<TestNamedInstance>();
        ASSERT_TRUE(parent->addChild(child));
    }
    ASSERT_TRUE(parent->start());
    static TestNamedInstance* victim = nullptr;
    victim = children[2];
    children[1]->onStop = [](TestNamedInstance*) {
        if (victim != nullptr)
        {
            TestNamedInstance* going = victim;
            victim = nullptr;
            InstanceBase::deleteInstanceNow(going);
        }
    };
    parent->stop();
    EXPECT_EQ(1, children[0]->stops);
    EXPECT_EQ(1, children[1]->stops);
    EXPECT_EQ(1, children[3]->stops);
    EXPECT_EQ(3, parent->getNumChildren());
    EXPECT_EQ(InstanceBase::STATE_STOPPED, parent->getStateFlags() & (InstanceBase::STATE_STOPPED | InstanceBase::STATE_STARTED |
                                                                     InstanceBase::STATE_STOPPING));
}

TEST_F(InstanceBaseTest, RemovingAComponentNullsThePointersToItInItsOwnerAndSiblings)
{
    TestNamedInstance* owner = world.make<TestNamedInstance>();
    auto* a = world.make<TestComponentA>();
    auto* first = world.make<TestDependentComponent>();
    auto* second = world.make<TestDependentComponent>();
    ASSERT_TRUE(owner->addComponent(a));
    ASSERT_TRUE(owner->addComponent(first));
    ASSERT_TRUE(owner->addComponent(second));
    // The owner binds one of its own components the way entities do.
    TestComponentA* ownerPointer = a;
    owner->addUnresolvedDependency(reinterpret_cast<void**>(&ownerPointer), "testComponentA", false);
    owner->addResolvedDependency(a, reinterpret_cast<void**>(&ownerPointer));
    ASSERT_EQ(a, first->a);
    ASSERT_EQ(a, second->a);

    ASSERT_TRUE(owner->removeComponent(a));
    EXPECT_EQ(nullptr, ownerPointer);
    EXPECT_EQ(nullptr, first->a);
    EXPECT_EQ(nullptr, second->a);
    EXPECT_FALSE(owner->checkDependencies(false, true));
    EXPECT_EQ(0u, owner->getNumResolvedDependencies());
    EXPECT_EQ(1u, owner->getNumUnresolvedDependencies());
}

TEST_F(InstanceBaseTest, DeletingATypeMadeComponentRecordsItsType)
{
    InstanceBase* instance = world.make<InstanceBase>();
    auto* fromType = world.make<TestComponentA>();
    auto* runtime = world.make<TestComponentB>();
    auto* changing = world.make<TestComponentB>();
    fromType->setTypeUHValue(handle::UH{0x77});
    fromType->setComponentFlags(ComponentBase::COMPONENT_FROM_TYPE);
    changing->setTypeUHValue(handle::UH{0x78});
    changing->setComponentFlags(ComponentBase::COMPONENT_FROM_TYPE | ComponentBase::COMPONENT_REMOVED_BY_TYPE_CHANGE);
    for (ComponentBase* component : {static_cast<ComponentBase*>(fromType), static_cast<ComponentBase*>(runtime),
                                     static_cast<ComponentBase*>(changing)})
        ASSERT_TRUE(instance->addComponent(component));
    InstanceBase::deleteInstanceNow(fromType);
    InstanceBase::deleteInstanceNow(runtime);
    InstanceBase::deleteInstanceNow(changing);
    ASSERT_EQ(1u, instance->getRemovedComponentTypes().size());
    EXPECT_EQ(handle::UH{0x77}, instance->getRemovedComponentTypes()[0]);
}

TEST_F(InstanceBaseTest, DescriptionsNameTheTypeTheOwnerOrTheMissingName)
{
    InstanceBase* instance = world.make<InstanceBase>();
    std::string text = instance->getDescription().getChars();
    EXPECT_TRUE(text.ends_with(" (no type)")) << text;
    instance->setTypeUH(handle::UH{0x4242});
    text = instance->getDescription().getChars();
    EXPECT_TRUE(text.ends_with(" (no type)")) << text;
    InstanceBase* namedType = world.make<TestNamedInstance>();
    namedType->setNameProperty(DynamicString("Crate"));
    static_cast<TestNamedInstance*>(namedType)->setNameValue(DynamicString("Crate"));
    instance->setTypeUH(namedType->getUnifiedHandle());
    text = instance->getDescription().getChars();
    EXPECT_TRUE(text.ends_with(" Crate")) << text;

    EXPECT_STREQ("InstanceBase (no name set)", instance->describeForLog().getChars());
    TestNamedInstance* named = world.make<TestNamedInstance>();
    EXPECT_STREQ("TestNamedInstance (no name set)", named->describeForLog().getChars());
    named->setNameValue(DynamicString("Door"));
    EXPECT_STREQ("TestNamedInstance (Door)", named->describeForLog().getChars());

    auto* component = world.make<TestComponentA>();
    ASSERT_TRUE(named->addComponent(component));
    text = component->getDescription().getChars();
    const std::string ownerText = std::string(" (owner ") + named->getDescription().getChars() + ")";
    EXPECT_TRUE(text.ends_with(ownerText)) << text;
}

TEST_F(InstanceBaseTest, ResetNetSyncStateClearsBitsOnTheLayersMaskOnly)
{
    InstanceBase* instance = world.make<InstanceBase>();
    auto* component = world.make<TestComponentA>();
    ASSERT_TRUE(instance->addComponent(component));
    RecordingNetSyncer syncer;
    instance->setNetSyncer(&syncer);
    instance->setNetSyncMode(NetSyncModeDisabled);
    const std::int32_t index = InstanceBase::getStaticObjectClass()->findPropertyIndexByName("NetSyncMode");

    instance->resetNetSyncState(~(1u << LayerDefault), 0xC);
    EXPECT_TRUE(syncer.calls.empty());
    instance->resetNetSyncState(1u << LayerDefault, 0xC);
    EXPECT_EQ(0u, instance->getPropertyFlags(index) & 0xC);
    EXPECT_NE(0u, instance->getPropertyFlags(index) & 0x10);
    ASSERT_EQ(1u, syncer.calls.size());
    EXPECT_EQ("onPropertySyncFlagsCleared", syncer.calls[0]);
}

TEST_F(InstanceBaseTest, CallScriptMethodCallsTheObjectsFunctionProtected)
{
    InstanceBase* instance = world.make<InstanceBase>();
    lua_State* L = world.env->luaState->getLuaState();
    instance->getScriptObject(L).push(L);
    lua_setglobal(L, "testInstance");
    ASSERT_EQ("", qz::script::test::runChunk(L, R"(
        calls = {}
    )"));
    // Functions are looked up on the object; one that raises does not escape.
    ASSERT_EQ("", qz::script::test::runChunk(L, R"(
        local mt = getmetatable(testInstance)
        local index = mt.__index
        mt.__index = function(self, key)
            if key == "onPing" then return function(me, arg) calls[#calls + 1] = arg or "none" end end
            if key == "onFail" then return function() error("boom") end end
            if type(index) == "function" then return index(self, key) end
            return index[key]
        end
        restoreIndex = function() mt.__index = index end
    )"));
    instance->callScriptMethod("onPing");
    qz::script::ScriptObject argument(L);
    lua_pushstring(L, "hello");
    argument.setFromTop(L);
    instance->callScriptMethod("onPing", argument);
    instance->callScriptMethod("onFail");
    instance->callScriptMethod("missing");
    EXPECT_EQ("", qz::script::test::runChunk(L, R"(
        restoreIndex()
        assert(#calls == 2 and calls[1] == "none" and calls[2] == "hello")
    )"));
}

} // namespace
} // namespace qz::engine::base::test
