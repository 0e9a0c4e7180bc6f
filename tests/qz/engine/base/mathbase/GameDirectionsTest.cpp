#include "qz/engine/base/mathbase/GameDirections.h"

#include "qz/script/LuaState.h"

#include "../objectbase/ReflectTestClasses.h"
#include "../treebase/LuaTestSupport.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <string>

namespace qz::engine::base::mathbase::test {
namespace {

using qz::math::VC3;

TEST(GameDirectionsTest, AxesHoldTheirValuesAndEqualOnesStayDistinctObjects)
{
    EXPECT_EQ(VC3(0.0f, 0.0f, -1.0f), GameDirections::entityRightDirection());
    EXPECT_EQ(&GameDirections::entityRightDirection(), &GameDirections::entityRightDirection());
    EXPECT_EQ(VC3(0.0f, 0.0f, 1.0f), GameDirections::sceneUpDirection());
    EXPECT_EQ(VC3(1.0f, 0.0f, 0.0f), GameDirections::sceneRightDirection());
    EXPECT_EQ(VC3(0.0f, 1.0f, 0.0f), GameDirections::sceneMostFlatAxis());
    EXPECT_EQ(VC3(0.0f, 0.0f, -1.0f), GameDirections::sceneDownDirection());
    EXPECT_EQ(VC3(0.0f, 1.0f, 0.0f), GameDirections::entityUpDirection());
    EXPECT_EQ(VC3(-1.0f, 0.0f, 0.0f), GameDirections::entityForwardDirection());
    EXPECT_EQ(VC3(1.0f, 0.0f, 0.0f), GameDirections::cameraRightVector());
    EXPECT_EQ(GameDirections::sceneForwardDirection(), GameDirections::cameraForwardVector());
    EXPECT_NE(&GameDirections::sceneForwardDirection(), &GameDirections::cameraForwardVector());
    EXPECT_EQ(GameDirections::sceneUpDirection(), GameDirections::cameraUpVector());
    EXPECT_NE(&GameDirections::sceneUpDirection(), &GameDirections::cameraUpVector());
}

TEST(GameDirectionsTest, ScriptsReadTheNativeAxesButCannotChangeThem)
{
    lua_State* L = objectbase::test::registeredState().getLuaState();
    namespace lt = treebase::test;
    EXPECT_EQ("", lt::runLua(L, "is2d = engine.base.mathbase.GameDirections.cameraIs2d\n"
                                "up = engine.base.mathbase.GameDirections.sceneUpDirection\n"
                                "upText = tostring(up.x) .. ',' .. tostring(up.y) .. ',' .. tostring(up.z)"));
    EXPECT_EQ("true", lt::luaGlobalText(L, "is2d"));
    EXPECT_EQ("0,0,1", lt::luaGlobalText(L, "upText"));
    const std::string error = lt::runLua(L, "engine.base.mathbase.GameDirections.sceneUpDirection.z = 5");
    EXPECT_NE(std::string::npos, error.find("const vector")) << error;
    EXPECT_EQ(VC3(0.0f, 0.0f, 1.0f), GameDirections::sceneUpDirection());
    lt::clearLuaGlobals(L, {"is2d", "up", "upText"});
}

} // namespace
} // namespace qz::engine::base::mathbase::test
