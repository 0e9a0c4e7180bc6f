#include "ScriptTestWorld.h"

#include "qz/engine/base/ObjectProperty.h"
#include "qz/engine/base/objectbase/ClassId.h"
#include "qz/engine/base/treebase/AbstractEditableObjectTreeNode.h"
#include "qz/script/LuaState.h"
#include "qz/script/ScriptClass.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <string>
#include <vector>

namespace qz::script::test {

namespace {

using qz::engine::base::ObjectProperty;
using qz::engine::base::objectbase::makeClassId;
using qz::engine::base::resourcebase::ResourceBase;
using qz::string::DynamicString;

class ScriptModuleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        module = world.createModule();
        ASSERT_NE(nullptr, module);
    }

    /// Loads the resource and records its name when it unloads, which every deletion of
    /// a loaded resource does.
    void recordUnload(ScriptResource* resource)
    {
        resource->requestLoad();
        connections.push_back(resource->connectUnloaded(
            [this, name = std::string(resource->getName().getChars())] { unloaded.push_back(name); }));
    }

    ScriptTestWorld world;
    ScriptModule* module = nullptr;
    std::vector<ResourceBase::Connection> connections;
    std::vector<std::string> unloaded;
};

TEST_F(ScriptModuleTest, NewModuleHasItsDefaultsAsEditorPreferences)
{
    EXPECT_TRUE(module->getStripDebugInfo());
    EXPECT_FALSE(module->getNoRuntimeGarbageCollection());
    EXPECT_EQ(makeClassId("ScrM"), module->getObjectClass()->getClassId());

    // The two properties follow the inherited ones, in this order, as editor preferences.
    const std::int32_t count = module->getNumProperties();
    ASSERT_GE(count, 2);
    const ObjectProperty* strip = module->getProperty(count - 2);
    const ObjectProperty* noCollection = module->getProperty(count - 1);
    ASSERT_NE(nullptr, strip);
    ASSERT_NE(nullptr, noCollection);
    EXPECT_STREQ("StripDebugInfo", strip->getName().getChars());
    EXPECT_STREQ("NoRuntimeGarbageCollection", noCollection->getName().getChars());
    EXPECT_NE(0u, strip->getFlags() & ObjectProperty::FLAG_EDITOR_USER_PREFERENCE);
    EXPECT_NE(0u, noCollection->getFlags() & ObjectProperty::FLAG_EDITOR_USER_PREFERENCE);
}

TEST_F(ScriptModuleTest, LuaFilesOfTheResourceTreeBecomeTrackedScriptResources)
{
    EXPECT_EQ(makeClassId("ScrR"), world.resourceManager.getResourceClassByFilename("data/script/init.lua"));

    ScriptResource* first = world.addScript("data/script/init.lua");
    ScriptResource* second = world.addScript("data/script/menu.lua");
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(makeClassId("ScrR"), first->getObjectClass()->getClassId());
    EXPECT_STREQ("data/script/init.lua", first->getName().getChars());
    EXPECT_EQ(first, world.resourceManager.findResourceByFileName(DynamicString("data/script/init.lua")));

    const auto& tracked = module->getTrackedScriptResources();
    ASSERT_EQ(2u, tracked.size());
    EXPECT_EQ(first, tracked[0]);
    EXPECT_EQ(second, tracked[1]);
}

TEST_F(ScriptModuleTest, StopDeletesTrackedResourcesInCreationOrder)
{
    ScriptResource* resources[] = {world.addScript("data/a.lua"), world.addScript("data/b.lua"),
                                   world.addScript("data/c.lua"), world.addScript("data/d.lua")};
    for (ScriptResource* resource : resources)
    {
        ASSERT_NE(nullptr, resource);
        recordUnload(resource);
    }
    const qz::engine::base::handle::UH handleOfA = resources[0]->getUnifiedHandle();
    std::int32_t changes = 0;
    auto counter = world.resourceManager.getResourcesChangedSignal().connect([&changes] { ++changes; });

    // One resource deleted earlier by other code leaves the list at once.
    world.resourceManager.deleteResource(resources[1]);
    ASSERT_EQ(3u, module->getTrackedScriptResources().size());
    changes = 0;
    unloaded.clear();

    ASSERT_TRUE(module->start());
    module->stop();

    EXPECT_EQ((std::vector<std::string>{"data/a.lua", "data/c.lua", "data/d.lua"}), unloaded);
    EXPECT_EQ(3, changes);
    EXPECT_TRUE(module->getTrackedScriptResources().empty());
    EXPECT_FALSE(module->isDeletingScriptResources());
    EXPECT_FALSE(module->isStarted());
    EXPECT_TRUE(world.liveResources().empty());
    EXPECT_EQ(nullptr, world.manager.getObjectByUH(handleOfA));
    EXPECT_EQ(nullptr, world.resourceManager.findResourceByFileName(DynamicString("data/a.lua")));

    // Tracking goes on for resources made after the shut-down.
    ScriptResource* later = world.addScript("data/e.lua");
    ASSERT_NE(nullptr, later);
    ASSERT_EQ(1u, module->getTrackedScriptResources().size());
    EXPECT_EQ(later, module->getTrackedScriptResources()[0]);
}

TEST_F(ScriptModuleTest, ResourcesOutlivingTheModuleNoLongerReachIt)
{
    ScriptResource* resource = world.addScript("data/late.lua");
    ASSERT_NE(nullptr, resource);
    world.manager.deleteObject(module);
    module = nullptr;
    EXPECT_EQ(nullptr, ScriptModule::findInEnvironment(world.environment->getTable()));

    // Neither making nor deleting a resource touches the deleted module.
    ScriptResource* another = world.addScript("data/other.lua");
    ASSERT_NE(nullptr, another);
    world.resourceManager.deleteResource(resource);
    world.resourceManager.deleteResource(another);
    EXPECT_TRUE(world.liveResources().empty());
}

TEST_F(ScriptModuleTest, ModulesOwnTheirChildren)
{
    ScriptModule* other = world.createModule();
    ScriptModule* child = world.createModule();
    ASSERT_NE(nullptr, other);
    ASSERT_NE(nullptr, child);
    const qz::engine::base::handle::UH childHandle = child->getUnifiedHandle();

    ASSERT_TRUE(module->addChild(child));
    // Adding it elsewhere moves it.
    ASSERT_TRUE(other->addChild(child));
    EXPECT_EQ(0, module->getNumChildren());
    EXPECT_EQ(other, child->getParent());
    EXPECT_EQ(child, other->getChild(0));
    EXPECT_EQ(nullptr, other->getChild(1));
    EXPECT_FALSE(module->removeChild(child));

    world.manager.deleteObject(other);
    EXPECT_EQ(nullptr, world.manager.getObjectByUH(childHandle));
}

TEST_F(ScriptModuleTest, TriggerAssertAcceptsOnlyScriptModules)
{
    lua_State* L = world.baseEnv.luaState->getLuaState();
    const int top = lua_gettop(L);
    qz::engine::base::treebase::AbstractEditableObjectTreeNode::pushNode(L, module);
    lua_setglobal(L, "scriptModuleUnderTest");

    auto run = [L](const char* code) {
        if (luaL_loadstring(L, code) != 0 || lua_pcall(L, 0, 0, 0) != 0)
        {
            std::string message = lua_tostring(L, -1);
            lua_pop(L, 1);
            return message;
        }
        return std::string();
    };
    EXPECT_EQ("", run("script.ScriptModule.triggerAssert(scriptModuleUnderTest)"));
    EXPECT_EQ("", run("scriptModuleUnderTest:triggerAssert()"));
    const std::string message = run("script.ScriptModule.triggerAssert(nil)");
    EXPECT_NE(std::string::npos,
              message.find("Function script.ScriptModule.triggerAssert called for object of invalid type."))
        << message;
    EXPECT_EQ("", run("local m = scriptModuleUnderTest\n"
                      "assert(m:getPropertyValue(m:findPropertyIndexByName('StripDebugInfo')) == true)\n"
                      "assert(m:getPropertyValue(m:findPropertyIndexByName('NoRuntimeGarbageCollection')) == false)"));
    EXPECT_EQ("", run("assert(script.ScriptModule.getStaticObjectClass() ~= nil)"));

    ASSERT_EQ(0, luaL_dostring(L, "return script.ScriptModule.getStaticClassId()")) << lua_tostring(L, -1);
    BoundObject* classId = toBoundObject(L, -1);
    ASSERT_NE(nullptr, classId);
    EXPECT_EQ(makeClassId("ScrM"), *static_cast<std::uint32_t*>(classId->object));

    lua_settop(L, top);
    lua_pushnil(L);
    lua_setglobal(L, "scriptModuleUnderTest");
    lua_gc(L, LUA_GCCOLLECT, 0);
}

} // namespace

} // namespace qz::script::test
