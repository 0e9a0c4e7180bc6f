#include "qz/engine/module/ModuleTreeManager.h"

#include "ModuleTestWorld.h"

#include "qz/engine/state/IState.h"
#include "qz/script/LuaState.h"

#include "../base/objectbase/ReflectTestClasses.h"
#include "../base/treebase/LuaTestSupport.h"

#include <gtest/gtest.h>
#include <lua.hpp>

namespace qz::engine::module::test {
namespace {

using qz::string::DynamicString;
namespace lt = qz::engine::base::treebase::test;

class TestState : public qz::engine::state::IState
{
public:
    explicit TestState(qz::engine::base::objectbase::ObjectManager* manager) : m_manager(manager) {}
    qz::engine::base::objectbase::ObjectManager* getObjectManager() const override { return m_manager; }

private:
    qz::engine::base::objectbase::ObjectManager* m_manager;
};

class ModuleTreeManagerTest : public ::testing::Test
{
protected:
    ModuleTreeManagerTest() { manager.setModuleTreeObjectRoot(world.root); }

    ModuleTestWorld world;
    ModuleTreeManager manager{&world.manager};
};

TEST_F(ModuleTreeManagerTest, FindsModulesByClassNameGUIDAndHandle)
{
    TestModule* first = world.addModule("First");
    world.addModule("Second");
    EXPECT_EQ(first, manager.findModuleByClass(AbstractModule::getStaticObjectClass()));
    EXPECT_EQ(first, manager.findModuleByClass(TestModule::getStaticObjectClass()));
    EXPECT_EQ(nullptr, manager.findModuleByClass(ModuleRoot::getStaticObjectClass()));
    EXPECT_EQ(first, manager.findModuleTreeObjectByName(DynamicString("First"), nullptr));
    EXPECT_EQ(first, manager.findModuleTreeObjectByGUID(first->getGUID(), nullptr));
    EXPECT_EQ(first, manager.getModuleTreeObjectByUH(first->getUnifiedHandle(), nullptr));
    EXPECT_EQ(nullptr, manager.findModuleTreeObjectByName(DynamicString("Nobody"), nullptr));
}

TEST_F(ModuleTreeManagerTest, StatesAreSearchedAfterTheApplication)
{
    ModuleTestWorld stateWorld;
    TestModule* inState = stateWorld.addModule("InState");
    TestState state(&stateWorld.manager);
    EXPECT_EQ(nullptr, manager.findModuleTreeObjectByName(DynamicString("InState"), nullptr));
    EXPECT_EQ(inState, manager.findModuleTreeObjectByName(DynamicString("InState"), &state));
    manager.addState(&state);
    EXPECT_EQ(inState, manager.findModuleTreeObjectByName(DynamicString("InState"), nullptr));
    EXPECT_TRUE(manager.removeState(&state));
    EXPECT_FALSE(manager.removeState(&state));
    EXPECT_EQ(nullptr, manager.findModuleTreeObjectByName(DynamicString("InState"), nullptr));
}

TEST_F(ModuleTreeManagerTest, ScriptsFindThroughTheGlobalManager)
{
    TestModule* module = world.addModule("Scripted");
    manager.bindToLua(&qz::engine::base::objectbase::test::registeredState());
    lua_State* L = world.lua();
    EXPECT_EQ("", lt::runLua(L, "found = moduleTreeManager:findModuleTreeObjectByName('Scripted', nil)\n"
                                "missing = moduleTreeManager:findModuleTreeObjectByName('Nobody', nil)\n"
                                "root = moduleTreeManager:getModuleTreeObjectRoot()\n"
                                "manager = moduleTreeManager:getObjectManager()"));
    lua_getglobal(L, "found");
    EXPECT_EQ(module, qz::engine::base::treebase::AbstractEditableObjectTreeNode::toNode(L, -1, true));
    lua_getglobal(L, "root");
    EXPECT_EQ(world.root, qz::engine::base::treebase::AbstractEditableObjectTreeNode::toNode(L, -1, true));
    lua_pop(L, 2);
    EXPECT_EQ("nil", lt::luaGlobalText(L, "missing"));
    EXPECT_NE("nil", lt::luaGlobalText(L, "manager"));
    const std::string error = lt::runLua(L, "moduleTreeManager:findModuleTreeObjectByName('Scripted')");
    EXPECT_NE(std::string::npos, error.find("expects 3 arguments, received 2")) << error;
    lt::clearLuaGlobals(L, {"moduleTreeManager", "found", "missing", "root", "manager"});
}

} // namespace
} // namespace qz::engine::module::test
