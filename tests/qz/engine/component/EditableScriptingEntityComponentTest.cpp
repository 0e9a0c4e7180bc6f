#include "qz/engine/component/EditableScriptingEntityComponent.h"

#include "qz/engine/base/ObjectProperty.h"
#include "qz/script/LuaState.h"

#include "../../script/LuaTestSupport.h"
#include "../base/InstanceTestWorld.h"

#include <gtest/gtest.h>

#include <lua.hpp>

namespace qz::engine::component::test {
namespace {

using qz::script::test::runChunk;

TEST(EditableScriptingEntityComponentTest, ShapesAreEnumConstantsAndAnUnknownShapeReadsNil)
{
    base::test::InstanceTestWorld world;
    world.addFactory<EditableScriptingEntityComponent>();
    auto* component = world.make<EditableScriptingEntityComponent>();
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(component->getVisualizationShape(), ScriptingVisualizationShapeCircle);
    EXPECT_EQ(component->getVisualizationTextMode(), ScriptingVisualizationTextModeDefault);

    lua_State* L = world.env->luaState->getLuaState();
    component->getScriptObject(L).push(L);
    lua_setglobal(L, "symbol");
    EXPECT_EQ("", runChunk(L, R"(
        local c = engine.component
        assert(c.ScriptingVisualizationShapeHiddenBone:toInt() == 23)
        assert(c.ScriptingVisualizationShape(2.9) == c.ScriptingVisualizationShapeCone)
        assert(c.ScriptingVisualizationShape.ScriptingVisualizationShapeCone == c.ScriptingVisualizationShapeCone)
        assert(c.ScriptingVisualizationTextMode.ScriptingVisualizationTextModeBone:toInt() == 6)
        assert(symbol:getVisualizationShape() == c.ScriptingVisualizationShapeCircle)
        symbol:setVisualizationShape(c.ScriptingVisualizationShapeBone)
    )"));
    EXPECT_EQ(component->getVisualizationShape(), ScriptingVisualizationShapeBone);
    component->findPropertyByName(qz::string::DynamicString("VisualizationShape"))->setInt(component, 24);
    EXPECT_EQ("", runChunk(L, "assert(symbol:getVisualizationShape() == nil)"));
    runChunk(L, "symbol = nil; collectgarbage()");
    world.manager.deleteObject(component);
}

} // namespace
} // namespace qz::engine::component::test
