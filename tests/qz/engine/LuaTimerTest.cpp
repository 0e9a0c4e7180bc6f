#include "qz/engine/LuaTimer.h"

#include "qz/script/LuaState.h"

#include "base/objectbase/ReflectTestClasses.h"
#include "base/treebase/LuaTestSupport.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <string>

namespace qz::engine::test {
namespace {

namespace lt = qz::engine::base::treebase::test;

class LuaTimerTest : public ::testing::Test
{
protected:
    LuaTimerTest() : L(qz::engine::base::objectbase::test::registeredState().getLuaState())
    {
        timer = new LuaTimer(nullptr, nullptr, &qz::engine::base::objectbase::test::registeredState());
        timer->initialize();
        timer->getLuaValue().push(L);
        lua_setglobal(L, "timer");
        lt::runLua(L, "fired = ''");
    }
    ~LuaTimerTest() override
    {
        lt::clearLuaGlobals(L, {"timer", "fired", "tick", "global_update_hack", "mark"});
        delete timer;
    }

    std::string fired() const { return lt::luaGlobalText(L, "fired"); }

    lua_State* L;
    LuaTimer* timer = nullptr;
};

TEST_F(LuaTimerTest, ANewEntryFiresAtOnceAndThenByItsCountdown)
{
    ASSERT_EQ("", lt::runLua(L, "frame = 0\n"
                                "timer:addTimerListener(function() fired = fired .. frame .. ',' end, 100)"));
    for (int frame = 1; frame <= 15; ++frame)
    {
        lua_pushnumber(L, frame);
        lua_setglobal(L, "frame");
        timer->update(16);
    }
    EXPECT_EQ("1,8,15,", fired());
    lt::clearLuaGlobals(L, {"frame"});
}

TEST_F(LuaTimerTest, RemovingTakesOneEntryAndTheHackRunsAfterTheListeners)
{
    ASSERT_EQ("", lt::runLua(L, "tick = function() fired = fired .. 't' end\n"
                                "timer:addTimerListener(tick, 0)\n"
                                "timer:addTimerListener(tick, 0)\n"
                                "timer:addTimerListener(nil, 0)\n"
                                "timer:removeTimerListener(tick)"));
    EXPECT_EQ(2u, timer->getListenerCount());
    timer->update(16);
    EXPECT_EQ("t", fired());
    ASSERT_EQ("", lt::runLua(L, "global_update_hack = function() fired = fired .. 'h' end"));
    timer->update(16);
    EXPECT_EQ("tth", fired());
}

TEST_F(LuaTimerTest, AnErrorInAListenerDoesNotStopTheWalk)
{
    ASSERT_EQ("", lt::runLua(L, "timer:addTimerListener(function() error('broken') end, 10)\n"
                                "timer:addTimerListener(function() fired = fired .. 'b' end, 10)"));
    timer->update(10);
    timer->update(10);
    EXPECT_EQ("bb", fired());
}

TEST_F(LuaTimerTest, ListenersAddedDuringTheWalkFireInTheSameWalk)
{
    ASSERT_EQ("", lt::runLua(L, "timer:addTimerListener(function()\n"
                                "  if fired == '' then fired = 'a'; timer:addTimerListener(function() fired = fired .. 'n' end, 50) end\n"
                                "end, 1000)"));
    timer->update(1);
    EXPECT_EQ("an", fired());
    // A huge step fires without overflowing the countdown.
    timer->update(INT32_MAX);
    EXPECT_EQ("ann", fired());
    EXPECT_NE("", lt::runLua(L, "timer:addTimerListener(function() end)"));
}

} // namespace
} // namespace qz::engine::test
