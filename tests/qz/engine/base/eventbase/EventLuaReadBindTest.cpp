#include "qz/engine/base/eventbase/EventLuaReadBind.h"

#include "qz/engine/component/WarpToPositionEvent.h"
#include "qz/engine/instance/ActivationCountEvent.h"
#include "qz/script/ScriptObject.h"

#include "../../../script/LuaTestSupport.h"

#include <gtest/gtest.h>

#include <lua.hpp>

namespace qz::engine::base::eventbase::test {
namespace {

using qz::script::test::RawLuaState;
using qz::script::test::RecordingLogger;

qz::script::ScriptObject tableOf(lua_State* L, const char* expression)
{
    EXPECT_EQ(0, luaL_dostring(L, (std::string("return ") + expression).c_str()));
    qz::script::ScriptObject table;
    table.setFromTop(L);
    return table;
}

TEST(EventLuaReadBindTest, AMissingFieldIsLoggedAndLeavesTheEventAsItWas)
{
    RawLuaState lua;
    RecordingLogger log;
    {
        instance::ActivationCountEvent activation(3, false);
        component::WarpToPositionEvent warp(qz::math::Vec3<float>(1.0f, 2.0f, 3.0f));
        const qz::script::ScriptObject empty = tableOf(lua.L, "{ other = 1 }");
        activation.readFromLua(empty);
        warp.readFromLua(empty);
        EXPECT_EQ(6, activation.getData());
        EXPECT_EQ(2.0f, warp.position.y);
        EXPECT_EQ(std::vector<std::string>(
                      {"qz::engine::base::eventbase::EventLuaReadBind::bind - No value set for variable data in "
                       "event ActivationCountEvent parameters",
                       "qz::engine::base::eventbase::EventLuaReadBind::bind - No value set for variable position in "
                       "event WarpToPositionEvent parameters"}),
                  log.lines);

        log.lines.clear();
        activation.readFromLua(tableOf(lua.L, "{ data = 5 }"));
        EXPECT_EQ(5, activation.getData());
        EXPECT_TRUE(log.lines.empty());
    }
    EXPECT_EQ(0, lua_gettop(lua.L));
}

} // namespace
} // namespace qz::engine::base::eventbase::test
