#include "qz/script/LuaObjectManagerType.h"

#include "qz/engine/base/GUIDGenerator.h"
#include "qz/engine/base/StaticObjectInitializer.h"
#include "qz/engine/base/handle/UHTables.h"
#include "qz/engine/base/objectbase/ObjectManager.h"
#include "qz/engine/gui/WidgetPointer.h"
#include "qz/script/LuaArguments.h"
#include "qz/script/LuaState.h"
#include "qz/script/ScriptClass.h"
#include "qz/sys/RecordingLogger.h"

#include "LuaTestSupport.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <string>

namespace {

using qz::engine::base::objectbase::ObjectManager;
using qz::script::test::endsWith;
using qz::script::test::RawLuaState;

class LuaObjectManager : public ::testing::Test
{
protected:
    LuaObjectManager() { qz::script::registerObjectManagerToLua(lua.L); }

    void pushManager(ObjectManager* manager, std::uint32_t flags, const char* name)
    {
        qz::script::getScriptClass<ObjectManager>().pushBoundObject(lua.L, manager, flags);
        lua_setglobal(lua.L, name);
    }

    RawLuaState lua;
    qz::sys::test::RecordingLogger logger;
    qz::engine::base::GUIDGenerator generator{&logger};
    qz::engine::base::handle::UHTables handles{nullptr, qz::engine::base::handle::DEFAULT_LEVEL_OF_KIND, &logger};
    ObjectManager manager{nullptr, &handles, &qz::engine::base::handle::DEFAULT_LEVEL_OF_KIND, &generator, &logger};
};

TEST_F(LuaObjectManager, IsAGlobalClassWithoutConstructorOrEquality)
{
    pushManager(&manager, 0, "m");
    pushManager(&manager, 0, "n");
    EXPECT_EQ("table", lua.eval("type(ObjectManager)"));
    EXPECT_EQ("nil", lua.eval("getmetatable(ObjectManager)"));
    EXPECT_EQ("true", lua.eval("rawequal(m, m) and m == m"));
    const std::string message = lua.run("local same = m == n");
    EXPECT_TRUE(endsWith(message, "Equal operator not registered for ObjectManager and class does not allow pointer "
                                  "comparison (by default)."))
        << message;
}

TEST_F(LuaObjectManager, AnAdoptedManagerIsDestroyedWithItsUserdata)
{
    qz::engine::base::handle::UHTables childHandles{&handles, qz::engine::base::handle::DEFAULT_LEVEL_OF_KIND,
                                                    &logger};
    childHandles.setAttached(true);
    auto* child = new ObjectManager(&manager, &childHandles, &qz::engine::base::handle::DEFAULT_LEVEL_OF_KIND,
                                    &generator, &logger);
    ASSERT_EQ(1u, manager.getChildren().size());
    pushManager(child, qz::script::BOUND_OBJECT_ADOPTED, "m");
    ASSERT_EQ("", lua.run("m = nil collectgarbage()"));
    EXPECT_EQ(0u, manager.getChildren().size());
}

TEST(LuaObjectManagerRegistration, ValueTypeStepRegistersManagerPointerAndContainerWithForwarding)
{
    qz::engine::base::StaticObjectInitializer lists;
    qz::script::LuaState state(nullptr, nullptr, "global");
    lists.registerAllToLua(&state);
    lua_State* L = state.getLuaState();
    const char* chunk = R"(
        assert(type(ObjectManager) == 'table' and type(LuaContainer) == 'table')
        assert(type(WidgetPointer.getSafe) == 'function' and type(WidgetPointer.setOwned) == 'function')
        local p = WidgetPointer(nil, nil)
        assert(type(getmetatable(p).__index) == 'function' and type(getmetatable(p).__newindex) == 'function')
        local ok, message = pcall(function() return p.anything end)
        assert(not ok and message == "Widget has been destroyed, function call 'anything' ignored.")
    )";
    EXPECT_EQ(luaL_dostring(L, chunk), 0) << lua_tostring(L, -1);

    // The plain metatable forwards too: a pointer the engine lends reads through its widget.
    qz::engine::gui::WidgetPointer lent(nullptr, nullptr);
    qz::script::pushReference(L, &lent, qz::engine::gui::WidgetPointer::getScriptClass());
    lua_setglobal(L, "lent");
    EXPECT_NE(luaL_dostring(L, "lent.anything = 1"), 0);
    EXPECT_STREQ("Widget has been destroyed, assignment ignored.", lua_tostring(L, -1));
    lua_settop(L, 0);
    lua_pushnil(L);
    lua_setglobal(L, "lent");
}

} // namespace
