#include "qz/engine/base/LuaBindWrapper.h"

#include "qz/script/LuaArguments.h"
#include "qz/script/ScriptClass.h"
#include "qz/util/BindImplBase.h"
#include "qz/util/Signal0.h"

#include "../../script/LuaTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using qz::engine::base::LuaBindWrapper;
using qz::script::test::endsWith;
using qz::script::test::RawLuaState;

class LuaBindWrapperTest : public ::testing::Test
{
protected:
    LuaBindWrapperTest() { LuaBindWrapper::registerToLua(lua.L); }

    /// Connects a callable counting calls, references a Lua function and pushes the wrapper
    /// adopted into the global "w" (const when asked). The share is kept in `extra` too when
    /// asked.
    void pushWrapper(bool asConst = false, bool keepExtraShare = false)
    {
        auto binding = signal.connect([this] { ++calls; });
        if (keepExtraShare)
            extra = binding;
        ASSERT_EQ(luaL_dostring(lua.L, "return function() end"), 0);
        functionReference = luaL_ref(lua.L, LUA_REGISTRYINDEX);
        auto* wrapper = new LuaBindWrapper(binding, lua.L, functionReference, "onChanged");
        qz::script::ScriptClass& scriptClass = LuaBindWrapper::getScriptClass();
        scriptClass.pushBoundObject(lua.L, wrapper,
                                    qz::script::BOUND_OBJECT_ADOPTED | (asConst ? qz::script::BOUND_OBJECT_CONST : 0u));
        lua_setglobal(lua.L, "w");
    }

    int registrySlotType()
    {
        lua_rawgeti(lua.L, LUA_REGISTRYINDEX, functionReference);
        const int type = lua_type(lua.L, -1);
        lua_pop(lua.L, 1);
        return type;
    }

    RawLuaState lua;
    qz::util::Signal0<void> signal;
    qz::lang::SharedPointer<qz::util::BindImplBase> extra;
    int functionReference = LUA_NOREF;
    int calls = 0;
};

TEST_F(LuaBindWrapperTest, DisconnectEndsTheConnectionOnceAndIsHarmlessTwice)
{
    ASSERT_NO_FATAL_FAILURE(pushWrapper());
    EXPECT_EQ(lua.eval("w:isConnected()"), "true");
    signal.emit();
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(lua.run("w:disconnect()"), "");
    EXPECT_EQ(lua.eval("w:isConnected()"), "false");
    EXPECT_EQ(signal.getNumberOfBinds(), 0u);
    signal.emit();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(lua.run("w:disconnect() w:disconnect()"), "");
    EXPECT_EQ(lua.eval("w:isConnected()"), "false");
    // The function stays referenced until the wrapper itself goes.
    EXPECT_EQ(registrySlotType(), LUA_TFUNCTION);
}

TEST_F(LuaBindWrapperTest, CollectingReleasesTheShareAndTheFunction)
{
    ASSERT_NO_FATAL_FAILURE(pushWrapper());
    ASSERT_EQ(lua.run("w = nil"), "");
    lua_gc(lua.L, LUA_GCCOLLECT, 0);
    EXPECT_EQ(signal.getNumberOfBinds(), 0u);
    EXPECT_NE(registrySlotType(), LUA_TFUNCTION);
}

TEST_F(LuaBindWrapperTest, OnlyTheLastShareDisconnects)
{
    ASSERT_NO_FATAL_FAILURE(pushWrapper(false, true));
    ASSERT_EQ(lua.run("w:disconnect()"), "");
    EXPECT_EQ(lua.eval("w:isConnected()"), "false");
    EXPECT_EQ(signal.getNumberOfBinds(), 1u);
    extra.reset();
    EXPECT_EQ(signal.getNumberOfBinds(), 0u);
}

TEST_F(LuaBindWrapperTest, ASignalGoneFirstLeavesTheWrapperDisconnected)
{
    auto* early = new qz::util::Signal0<void>();
    auto binding = early->connect([] {});
    auto* wrapper = new LuaBindWrapper(binding, lua.L, LUA_NOREF, "early");
    binding.reset();
    LuaBindWrapper::getScriptClass().pushBoundObject(lua.L, wrapper, qz::script::BOUND_OBJECT_ADOPTED);
    lua_setglobal(lua.L, "e");
    EXPECT_EQ(lua.eval("e:isConnected()"), "true");
    delete early;
    EXPECT_EQ(lua.eval("e:isConnected()"), "false");
    EXPECT_EQ(lua.run("e:disconnect() e = nil collectgarbage()"), "");
}

TEST_F(LuaBindWrapperTest, WrongCallsRaiseTheBridgeErrors)
{
    ASSERT_NO_FATAL_FAILURE(pushWrapper(true));
    ASSERT_EQ(lua.run("v = w"), "");
    ASSERT_NO_FATAL_FAILURE(pushWrapper(true));
    struct ErrorCase
    {
        const char* chunk;
        const char* message;
    };
    const ErrorCase cases[] = {
            {"w:isConnected()", "Function LuaBindWrapper.isConnected called for object of invalid type. Object "
                                "must not be const."},
            {"w:disconnect()", "Function LuaBindWrapper.disconnect called for object of invalid type. Object must "
                               "not be const."},
            {"LuaBindWrapper.disconnect({})", "Function LuaBindWrapper.disconnect called for object of invalid type. "
                                              "Object must not be const."},
            {"w:disconnect(1)", "Function LuaBindWrapper.disconnect expects 0 arguments, received 1."},
            {"local x = w == v", "Equal operator not registered for LuaBindWrapper and class does not allow pointer "
                                 "comparison (by default)."},
            {"LuaBindWrapper()", "attempt to call global 'LuaBindWrapper' (a table value)"},
    };
    for (const ErrorCase& c : cases)
    {
        const std::string error = lua.run(c.chunk);
        EXPECT_TRUE(endsWith(error, c.message)) << c.chunk << " gave: " << error;
    }
    EXPECT_EQ(signal.getNumberOfBinds(), 2u);
}

} // namespace
