#include "qz/engine/base/InstanceManager.h"

#include "qz/script/LuaState.h"
#include "qz/script/LuaValueTypes.h"

#include "../../script/LuaTestSupport.h"
#include "InstanceManagerTestWorld.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <string>

namespace qz::engine::base::test {
namespace {

using qz::script::test::endsWith;
using qz::script::test::runChunk;
using qz::string::DynamicString;

class InstanceManagerLuaTest : public ::testing::Test
{
protected:
    InstanceManagerLuaTest()
    {
        typebase::TypeBase* a = scene.staticTypeOf<TestComponentA>();
        typebase::TypeBase* b = scene.staticTypeOf<TestComponentB>();
        crateType = scene.typeOf<TestNamedInstance>("Crate", {a, b});
        InstanceManager::registerToLua(&scene.instances, L, "sceneInstanceManager");
        setHandle("crateType", crateType->getUnifiedHandle());
        setHandle("componentType", a->getUnifiedHandle());
        crate = scene.instances.createNewInstance(scene.sceneRoot, crateType->getUnifiedHandle());
        crate->getScriptObject(L).push(L);
        lua_setglobal(L, "crate");
    }
    ~InstanceManagerLuaTest() override
    {
        runChunk(L, "crate = nil; sceneInstanceManager = nil; it = nil; made = nil; collectgarbage()");
    }
    void setHandle(const char* name, handle::UH uh)
    {
        qz::script::pushUHCopy(L, uh);
        lua_setglobal(L, name);
    }
    std::string error(const char* code) { return runChunk(L, code); }

    InstanceManagerTestWorld scene;
    lua_State* L = scene.world.env->luaState->getLuaState();
    typebase::TypeBase* crateType = nullptr;
    InstanceBase* crate = nullptr;
};

TEST_F(InstanceManagerLuaTest, InstanceFunctionsCheckTheirArguments)
{
    std::string text = error("crate:getNumComponents(1)");
    EXPECT_TRUE(endsWith(text, "Function engine.base.InstanceBase.getNumComponents expects 0 arguments, received 1."))
        << text;
    text = error("crate:getComponents(1)");
    EXPECT_TRUE(endsWith(text, "expects 1 arguments, received 2.")) << text;
    text = error("crate.addComponent(12, nil)");
    EXPECT_TRUE(endsWith(text, "called for object of invalid type.")) << text;
    EXPECT_EQ("", runChunk(L, R"(
        assert(crate:getNumComponents() == 2)
        local first = crate:getComponent(0)
        assert(crate:findComponentByClassName("ComponentBase") == first)
        assert(crate:getComponent(1.9) == crate:getComponent(1))
        assert(crate:getComponent(-1) == nil and crate:getComponent(2) == nil)
        assert(crate:findComponentByType(componentType) == first)
        assert(crate:dynamicCast(engine.base.ComponentBase.getStaticObjectClass()) == nil)
        assert(first:dynamicCast(engine.base.ComponentBase.getStaticObjectClass()) == first)
        assert(crate:hasDependency(nil, nil) == false)
        assert(crate:canAddChild(nil) == false and crate:canAddChild(crate) == false)
        assert(crate:countComponentsOfClass(engine.base.ComponentBase.getStaticObjectClass()) == 2)
        assert(crate:isStarted() == false and crate:start() == true and crate:isStarted())
        assert(crate:getInstanceManager() ~= nil and crate:getNetSyncer() ~= nil)
        assert(crate:findComponent(engine.base.ComponentBase) == first)
    )"));
}

TEST_F(InstanceManagerLuaTest, IteratorsYieldASnapshotAndPassOverDeletedElements)
{
    EXPECT_EQ("", runChunk(L, R"(
        it = ComponentVectorIterator(crate:getComponents())
        assert(it:hasInitFailed() == false)
        first = it:next()
        assert(first == crate:getComponent(0))
    )"));
    // Deleted since the snapshot: passed over; added since: not shown.
    InstanceBase::deleteInstanceNow(crate->getComponent(1));
    scene.instances.createNewComponent(crate, scene.staticTypeOf<TestComponentB>()->getUnifiedHandle());
    EXPECT_EQ("", runChunk(L, "assert(it:next() == nil); assert(it:next() == nil)"));
    EXPECT_EQ("", runChunk(L, R"(
        local count = 0
        local all = crate:findAllLuaComponents(engine.base.ComponentBase.getStaticObjectClass())
        while all:next() do count = count + 1 end
        assert(count == 2)
        local children = InstanceVectorIterator(crate:getChildren())
        assert(children:next() == nil)
    )"));
    const std::string text = error("ComponentVectorIterator(12)");
    EXPECT_TRUE(endsWith(text, "LuaTemplatedIterator expects LuaContainer which is not const")) << text;
}

TEST_F(InstanceManagerLuaTest, ScriptsCreateFindAndDeleteInstances)
{
    const std::int32_t children = scene.sceneRoot->getNumChildren();
    EXPECT_EQ("", runChunk(L, R"(
        sceneInstanceManager:createNewInstance(crateType, function(instance, argument)
            made = instance
            error("init failed " .. argument)
        end, "on purpose")
        sceneInstanceManager:createNewInstance(componentType, nil, nil)
        sceneInstanceManager:createNewInstance(crateType, 12, nil)
    )"));
    ASSERT_EQ(children + 3, scene.sceneRoot->getNumChildren());
    InstanceBase* made = scene.sceneRoot->getChild(children);
    EXPECT_NE(0u, made->getStateFlags() & InstanceBase::STATE_STARTED);
    EXPECT_EQ(2, made->getNumComponents());

    std::string text = error("sceneInstanceManager.doesInstanceExist(crateType)");
    EXPECT_TRUE(endsWith(text, "Function InstanceManager.doesInstanceExist expects 1 arguments, received 0.")) << text;
    text = error("sceneInstanceManager:findInstanceByName(crateType)");
    EXPECT_TRUE(endsWith(text, "argument 2 is of invalid type 'UH'.")) << text;
    EXPECT_EQ("", runChunk(L, R"(
        local im = sceneInstanceManager
        assert(im:doesInstanceExist(made:getUnifiedHandle()))
        assert(im:getInstanceByUH(made:getUnifiedHandle()) == made)
        assert(im:findInstanceByName("nobody") == nil)
        assert(im:getContextInstanceRoot() ~= nil and im:getTopmostInstanceRoot() == nil)
        assert(im:getObjectManager() ~= nil)
        -- A component for an owner that was never started: the owner starts first.
        im:createNewComponent(componentType, crate, nil, nil)
        assert(crate:isStarted() and crate:getNumComponents() == 3 and crate:getComponent(2):isStarted())
        im:deleteInstance(made:getUnifiedHandle())
    )"));
    scene.instances.processQueuedDeletes();
    EXPECT_EQ(children + 2, scene.sceneRoot->getNumChildren());
    // What a script still holds of a deleted instance reads as gone; a stale handle deletes nothing.
    text = error("made:getNumComponents()");
    EXPECT_TRUE(endsWith(text, "called for object of invalid type.")) << text;
    EXPECT_EQ("", runChunk(L, "sceneInstanceManager:deleteInstanceInstantly(crateType)"));
    EXPECT_EQ(children + 2, scene.sceneRoot->getNumChildren());
}

TEST_F(InstanceManagerLuaTest, AStoppingOwnerTakesNoComponent)
{
    crate->setStateFlags(crate->getStateFlags() | InstanceBase::STATE_STOPPING);
    EXPECT_EQ("", runChunk(L, "sceneInstanceManager:createNewComponentInstantly(componentType, crate, nil, nil)"));
    EXPECT_EQ(2, crate->getNumComponents());
}

TEST_F(InstanceManagerLuaTest, EnumerationsMakeValuesFromNumbers)
{
    EXPECT_EQ("", runChunk(L, R"(
        assert(engine.base.NetSyncMode(8.9) == engine.base.NetSyncModeNotSupported)
        assert(engine.base.NetSyncMode.toInt(engine.base.NetSyncModeDisabled) == 3)
    )"));
}

} // namespace
} // namespace qz::engine::base::test

namespace qz::engine::base::test {
namespace {

TEST_F(InstanceManagerLuaTest, WhatScriptsHoldOfAManagerReadsAsGoneWithIt)
{
    {
        InstanceManager temporary(nullptr, &scene.world.manager, &scene.world.generator, scene.sceneRoot);
        InstanceManager::registerToLua(&temporary, L, "temporary");
        EXPECT_EQ("", runChunk(L, "assert(temporary:getContextInstanceRoot() ~= nil)"));
    }
    EXPECT_EQ("", runChunk(L, R"(
        assert(temporary:getContextInstanceRoot() == nil)
        temporary:createNewInstance(crateType, nil, nil)
    )"));
    const std::string text = runChunk(L, "temporary:doesInstanceExist(crateType)");
    EXPECT_TRUE(endsWith(text, "called for object of invalid type.")) << text;
    runChunk(L, "temporary = nil");
}

} // namespace
} // namespace qz::engine::base::test
