#include "qz/engine/base/LuaSignalWrapper.h"

#include "qz/engine/base/objectbase/ReflectTestClasses.h"
#include "qz/script/LuaTestSupport.h"

#include "qz/script/LuaState.h"
#include "qz/script/ScriptClass.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include <memory>

namespace qz::engine::base::test {

/// What the signal carries; scripts see it as a const "SignalTestEvent".
struct SignalTestEvent
{
    int value = 0;

    static qz::script::ScriptClass& getScriptClass()
    {
        static const char* const noNamespace[] = {""};
        static qz::script::ScriptClass scriptClass(noNamespace, "SignalTestEvent", nullptr, nullptr);
        return scriptClass;
    }
};

class SignalHolder : public objectbase::test::TestNode
{
    QZ_OBJECT(SignalHolder, objectbase::test::TestNode)
public:
    qz::util::Signal1<void, const SignalTestEvent&> changedSignal;
};

QZ_REFLECT(SignalHolder, "TSgH", 3, "test.signal", "")
{
    r.signal("signalChanged", &SignalHolder::changedSignal);
}

namespace {

class LuaSignalWrapperTest : public ::testing::Test
{
protected:
    LuaSignalWrapperTest() : state(objectbase::test::registeredState()), L(state.getLuaState()) {}

    const ILuaSignalWrapper& wrapper() const { return *SignalHolder::getStaticObjectClass()->getLuaSignalWrappers()[0]; }

    qz::script::LuaState& state;
    lua_State* L;
};

TEST_F(LuaSignalWrapperTest, ConnectedFunctionHearsEveryEmissionUntilDisconnected)
{
    SignalHolder holder;
    ASSERT_EQ(SignalHolder::getStaticObjectClass()->getLuaSignalWrappers().size(), 1u);
    EXPECT_STREQ(wrapper().getName(), "signalChanged");
    ASSERT_EQ(luaL_dostring(L, "heard = 0; lastType = nil\n"
                               "function onChanged(event) heard = heard + 1; lastType = type(event) end"),
              0);

    SignalHolder::getScriptClass().pushBoundObject(L, &holder, 0);
    lua_getglobal(L, "onChanged");
    std::unique_ptr<LuaBindWrapper> connection(wrapper().connect(L, -2, -1));
    lua_pop(L, 2);
    ASSERT_NE(connection, nullptr);
    EXPECT_TRUE(connection->isConnected());

    SignalTestEvent event{7};
    holder.changedSignal.emit(event);
    holder.changedSignal.emit(event);
    ASSERT_EQ(luaL_dostring(L, "return heard, lastType"), 0);
    EXPECT_EQ(lua_tonumber(L, -2), 2);
    EXPECT_STREQ(lua_tostring(L, -1), "userdata");
    lua_pop(L, 2);

    connection->disconnect();
    holder.changedSignal.emit(event);
    ASSERT_EQ(luaL_dostring(L, "return heard"), 0);
    EXPECT_EQ(lua_tonumber(L, -1), 2);
    lua_pop(L, 1);
    EXPECT_EQ(lua_gettop(L), 0);
}

TEST_F(LuaSignalWrapperTest, RefusesConstObjectsAndNonFunctionsAndReportsFailingFunctions)
{
    qz::script::test::RecordingLogger log;
    SignalHolder holder;
    SignalHolder::getScriptClass().pushBoundObject(L, &holder, qz::script::BOUND_OBJECT_CONST);
    lua_pushnumber(L, 1);
    EXPECT_EQ(wrapper().connect(L, -2, -1), nullptr);
    lua_pop(L, 2);

    SignalHolder::getScriptClass().pushBoundObject(L, &holder, 0);
    lua_pushnumber(L, 1);
    EXPECT_EQ(wrapper().connect(L, -2, -1), nullptr);
    lua_pop(L, 2);

    ASSERT_EQ(luaL_dostring(L, "function failing() error('no') end"), 0);
    SignalHolder::getScriptClass().pushBoundObject(L, &holder, 0);
    lua_getglobal(L, "failing");
    std::unique_ptr<LuaBindWrapper> connection(wrapper().connect(L, -2, -1));
    lua_pop(L, 2);
    ASSERT_NE(connection, nullptr);
    holder.changedSignal.emit(SignalTestEvent{1});
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("Signal signalChanged failed: "), std::string::npos);
    EXPECT_EQ(lua_gettop(L), 0);
}

} // namespace
} // namespace qz::engine::base::test
