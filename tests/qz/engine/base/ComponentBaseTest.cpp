#include "qz/engine/base/ComponentBase.h"

#include "qz/engine/base/ComponentErrorTagParentManager.h"
#include "qz/engine/base/DummyComponentHolder.h"
#include "qz/engine/base/ObjectProperty.h"
#include "qz/engine/base/objectbase/ClassId.h"
#include "qz/script/LuaState.h"

#include "../../script/LuaTestSupport.h"
#include "InstanceTestWorld.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <string>

namespace qz::engine::base::test {
namespace {

/// An instance on a chosen layer.
class LayeredInstance : public InstanceBase
{
public:
    Layer getLayer() const override { return layer; }
    Layer layer = LayerCustom2;
};

class ComponentBaseTest : public ::testing::Test
{
protected:
    ComponentBaseTest() { world.addFactory<DummyComponentHolder>(); }

    InstanceTestWorld world;
};

TEST_F(ComponentBaseTest, TheFinalOwnerFollowsTheChainAlsoAfterReattaching)
{
    InstanceBase* first = world.make<InstanceBase>();
    InstanceBase* second = world.make<InstanceBase>();
    auto* middle = world.make<TestComponentA>();
    auto* inner = world.make<TestComponentB>();
    ASSERT_TRUE(middle->addComponent(inner));
    EXPECT_EQ(middle, inner->getOwner());
    EXPECT_EQ(nullptr, inner->getFinalOwner());
    ASSERT_TRUE(first->addComponent(middle));
    EXPECT_EQ(first, inner->getFinalOwner());
    ASSERT_TRUE(second->addComponent(middle));
    EXPECT_EQ(second, inner->getFinalOwner());
    EXPECT_EQ(middle, inner->getOwner());

    middle->setOwner(nullptr);
    EXPECT_FALSE(middle->hasOwner());
    EXPECT_FALSE(middle->hasFinalOwner());
    EXPECT_FALSE(middle->addChild(inner));
}

TEST_F(ComponentBaseTest, LayerComesFromTheFinalOwner)
{
    LayeredInstance owner;
    TestComponentA component;
    TestComponentB inner;
    EXPECT_EQ(LayerDefault, component.getLayer());
    ASSERT_TRUE(component.addComponent(&inner));
    ASSERT_TRUE(owner.addComponent(&component));
    EXPECT_EQ(LayerCustom2, component.getLayer());
    EXPECT_EQ(LayerCustom2, inner.getLayer());
}

TEST_F(ComponentBaseTest, SyncQuestionsCombineTheOwnModeWithTheOwners)
{
    struct Case
    {
        NetSyncMode owner;
        NetSyncMode own;
        bool events;
        bool properties;
        bool active;
        bool enabled;
    };
    const Case cases[] = {
        {NetSyncModeEventsAndProperties, NetSyncModeProperties, false, true, true, true},
        {NetSyncModeEvents, NetSyncModePropertiesAlways, false, true, true, true},
        {NetSyncModeEvents, NetSyncModeProperties, false, false, true, true},
        {NetSyncModeDisabled, NetSyncModePropertiesAlways, false, true, true, true},
        {NetSyncModeDisabled, NetSyncModeProperties, false, false, false, true},
        {NetSyncModeEventsAndProperties, NetSyncModeDisabled, false, false, false, true},
        {NetSyncModeDisabled, NetSyncModeEventsAlways, true, false, true, true},
    };
    for (const Case& c : cases)
    {
        InstanceBase* owner = world.make<InstanceBase>();
        auto* component = world.make<TestComponentA>();
        ASSERT_TRUE(owner->addComponent(component));
        owner->setNetSyncMode(c.owner);
        component->setNetSyncMode(c.own);
        EXPECT_EQ(c.events, component->isEventNetSyncEnabled()) << c.owner << "/" << c.own;
        EXPECT_EQ(c.properties, component->isPropertyNetSyncEnabled()) << c.owner << "/" << c.own;
        EXPECT_EQ(c.active, component->isNetSyncActive()) << c.owner << "/" << c.own;
        EXPECT_EQ(c.enabled, component->isNetSyncEnabled()) << c.owner << "/" << c.own;
    }
    // A NotSupported owner disables every component, "Always" or not.
    InstanceBase* owner = world.make<InstanceBase>();
    auto* component = world.make<TestComponentA>();
    ASSERT_TRUE(owner->addComponent(component));
    component->setNetSyncMode(NetSyncModeEventsAndPropertiesAlways);
    owner->setNetSyncMode(NetSyncModeNotSupported);
    EXPECT_FALSE(component->isNetSyncEnabled());
    EXPECT_FALSE(component->isEventNetSyncEnabled());
}

TEST_F(ComponentBaseTest, ErrorsOfComponentsGoToTheFinalOwner)
{
    InstanceBase* parent = world.make<InstanceBase>();
    InstanceBase* owner = world.make<InstanceBase>();
    auto* middle = world.make<TestComponentA>();
    auto* inner = world.make<TestComponentB>();
    auto* loose = world.make<TestComponentB>();
    ASSERT_TRUE(parent->addChild(owner));
    ASSERT_TRUE(middle->addComponent(inner));
    ASSERT_TRUE(owner->addComponent(middle));
    ComponentErrorTagParentManager errorParents;
    EXPECT_EQ(owner, errorParents.getErrorParent(inner));
    EXPECT_EQ(parent, errorParents.getErrorParent(owner));
    EXPECT_EQ(nullptr, errorParents.getErrorParent(loose));
    EXPECT_EQ(nullptr, errorParents.getErrorParent(nullptr));
}

TEST_F(ComponentBaseTest, ComponentsLeaveTheirOwnerWhenDestroyedAndOwnersDetachTheirs)
{
    auto* owner = new InstanceBase;
    auto* first = new TestComponentA;
    auto* second = new TestComponentB;
    ASSERT_TRUE(owner->addComponent(first));
    ASSERT_TRUE(owner->addComponent(second));
    delete first;
    EXPECT_EQ(1, owner->getNumComponents());
    EXPECT_EQ(second, owner->getComponent(0));
    delete owner;
    EXPECT_EQ(nullptr, second->getOwner());
    EXPECT_EQ(nullptr, second->getFinalOwner());
    delete second;
}

TEST_F(ComponentBaseTest, EditorMetaStringIsAReportedProperty)
{
    auto* component = world.make<TestComponentA>();
    component->setEditorMetaString(qz::string::DynamicString("note"));
    EXPECT_STREQ("note", component->getEditorMetaString().getChars());
    EXPECT_NE(0u, component->getStateFlags() & InstanceBase::STATE_CHANGED);
    EXPECT_EQ(objectbase::makeClassId("Comp"), ComponentBase::getStaticObjectClass()->getClassId());
    EXPECT_TRUE(ComponentBase::getStaticObjectClass()->isComponentFamilyBase());
}

TEST_F(ComponentBaseTest, DummyHolderKeepsTheMissingTypeItsOwnerAndGUID)
{
    InstanceBase* owner = world.make<InstanceBase>();
    auto* holder = world.make<DummyComponentHolder>();
    ASSERT_NE(nullptr, holder);
    EXPECT_EQ(objectbase::makeClassId("DuCH"), DummyComponentHolder::getStaticObjectClass()->getClassId());
    const GUID guid = holder->getGUID();
    ObjectProperty* originalType = holder->findPropertyByName(qz::string::DynamicString("OriginalType"));
    ASSERT_NE(nullptr, originalType);
    originalType->setUH(holder, handle::UH{0x5151});
    ASSERT_TRUE(owner->addComponent(holder));
    EXPECT_EQ(handle::UH{0x5151}, holder->getReplacedType());
    EXPECT_EQ(owner, holder->getOwner());
    EXPECT_EQ(guid, holder->getGUID());
    EXPECT_EQ(holder, owner->findComponentByClass(DummyComponentHolder::getStaticObjectClass()));
}

TEST_F(ComponentBaseTest, ScriptsReachTheOwnersOnlyOfComponents)
{
    InstanceBase* owner = world.make<InstanceBase>();
    auto* component = world.make<TestComponentA>();
    ASSERT_TRUE(owner->addComponent(component));
    lua_State* L = world.env->luaState->getLuaState();
    component->getScriptObject(L).push(L);
    lua_setglobal(L, "testComponent");
    owner->getScriptObject(L).push(L);
    lua_setglobal(L, "testOwner");
    EXPECT_EQ("", qz::script::test::runChunk(L, R"(
        local C = engine.base.ComponentBase
        assert(C.getOwner(testComponent) == testOwner)
        assert(C.getFinalOwner(testComponent) == testOwner)
        assert(C.getOwner(testOwner) == nil)
        assert(C.getOwner(12) == nil)
        testComponent = nil
        testOwner = nil
    )"));
    const std::string error = qz::script::test::runChunk(L, "engine.base.ComponentBase.getOwner()");
    EXPECT_TRUE(qz::script::test::endsWith(error, "expects 1 arguments, received 0.")) << error;
}

} // namespace
} // namespace qz::engine::base::test
