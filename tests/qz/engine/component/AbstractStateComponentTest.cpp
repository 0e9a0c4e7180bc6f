#include "qz/engine/component/AbstractStateComponent.h"

#include "qz/engine/base/ObjectProperty.h"
#include "qz/engine/base/objectbase/ObjectClass.h"
#include "qz/script/LuaState.h"
#include "qz/script/ScriptClass.h"

#include "../../script/LuaTestSupport.h"
#include "../base/objectbase/ReflectTestClasses.h"
#include "CharacterInterfaceDoubles.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <cmath>

namespace qz::engine::component::test {
namespace {

using qz::script::test::runChunk;

class AbstractStateComponentTest : public ::testing::Test
{
protected:
    AbstractStateComponentTest()
    {
        AbstractStateComponent::getScriptClass().pushBoundObject(L, &state, 0);
        lua_setglobal(L, "machine");
    }
    ~AbstractStateComponentTest() override { runChunk(L, "machine = nil; collectgarbage()"); }

    lua_State* L = base::objectbase::test::registeredState().getLuaState();
    StateDouble state;
};

TEST_F(AbstractStateComponentTest, ANewComponentHasNoStateAndWritesByNameReachTheVirtualSetter)
{
    EXPECT_EQ(-1, state.getCurrentStateIndex());
    EXPECT_EQ(0, state.getNumStateChanges());
    EXPECT_EQ(0, state.getLastStateChangeTime());

    base::ObjectProperty* property =
        AbstractStateComponent::getStaticObjectClass()->findPropertyByName("CurrentStateIndex");
    ASSERT_NE(nullptr, property);
    EXPECT_STREQ("NoNetSync|ExcludeFromType|Editor_Hide", property->getFlagText());
    property->setInt(&state, 4);
    EXPECT_EQ("", runChunk(L, "machine:setCurrentStateIndex(-3)"));
    EXPECT_EQ((std::vector<std::int32_t>{4, -3}), state.indexWrites);
    EXPECT_EQ(-3, state.getCurrentStateIndex());
}

TEST_F(AbstractStateComponentTest, AChangeRecordsTimeCountAndIndexWithTheClockWrapped)
{
    state.recordStateChange(16777.216, 2);
    EXPECT_EQ(1, state.getLastStateChangeTime());
    EXPECT_EQ(1, state.getNumStateChanges());
    EXPECT_EQ(2, state.getCurrentStateIndex());
    EXPECT_EQ((std::vector<std::int32_t>{AbstractStateComponent::getLastStateChangeTimePropertyIndex(),
                                         AbstractStateComponent::getNumStateChangesPropertyIndex(),
                                         AbstractStateComponent::getCurrentStateIndexPropertyIndex()}),
              state.changedProperties);

    EXPECT_EQ(16777214, AbstractStateComponent::toStateChangeTime(16777.214));
    EXPECT_EQ(0, AbstractStateComponent::toStateChangeTime(16777.215));
    EXPECT_EQ(0, AbstractStateComponent::toStateChangeTime(-1.0));
    EXPECT_EQ(0, AbstractStateComponent::toStateChangeTime(std::nan("")));
}

TEST_F(AbstractStateComponentTest, ScriptDoStateCallGoesNativeOnlyForACompiledCollection)
{
    // The implementation's own functions, given here on the object's script class.
    EXPECT_EQ("", runChunk(L, R"(
        local C = engine.component.AbstractStateComponent
        compiled = true
        called = nil
        C.hasCompiledStateCollection = function(self) return compiled end
        C.getStateFunction = function(self, name) return function(obj) called = name end end
        C.doStateCallFromLua = function(self, name) native = name end
    )"));
    EXPECT_EQ("", runChunk(L, "machine:doStateCall('Jump'); assert(native == 'Jump' and called == nil)"));
    EXPECT_EQ("", runChunk(L, "compiled = false; machine:doStateCall('Run'); assert(called == 'Run')"));
    EXPECT_EQ("", runChunk(L, R"(
        local C = engine.component.AbstractStateComponent
        C.getStateFunction = function() return nil end
    )"));
    EXPECT_NE("", runChunk(L, "machine:doStateCall('Missing')"));
    runChunk(L, R"(
        local C = engine.component.AbstractStateComponent
        C.hasCompiledStateCollection = nil; C.getStateFunction = nil; C.doStateCallFromLua = nil
        compiled = nil; called = nil; native = nil
    )");
}

} // namespace
} // namespace qz::engine::component::test
