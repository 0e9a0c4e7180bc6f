#include "qz/engine/component/AbstractAreaComponent.h"
#include "qz/engine/component/AbstractAreaHandlingComponent.h"

#include "qz/container/BitSetType.h"
#include "qz/engine/base/ObjectProperty.h"
#include "qz/engine/base/objectbase/ObjectClass.h"
#include "qz/script/LuaState.h"

#include "../../script/LuaTestSupport.h"
#include "../base/objectbase/ReflectTestClasses.h"
#include "AreaTestParts.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <string>
#include <vector>

namespace qz::engine::component::test {
namespace {

using base::filter::test::FilterTestComponent;
using base::filter::test::FilterTestInstance;
using qz::container::BitSet;
using qz::container::BitSetType;
using qz::script::test::runChunk;
using A = AbstractAreaComponent;

TEST(AbstractAreaComponentTest, ModeFollowsTheMasks)
{
    BitSetType type(qz::string::DynamicString("AreaTestMask"), 4);
    BitSet none(type);
    BitSet all(type);
    all.setAllBits();
    BitSet some(type);
    some.setBit(1u);
    const struct
    {
        const BitSet& listen;
        const BitSet& notify;
        A::AreaMode mode;
    } cases[] = {
        {all, none, A::AreaModePureArea},       {none, all, A::AreaModePureNotifier},
        {some, none, A::AreaModeMaskedArea},    {none, some, A::AreaModeMaskedNotifier},
        {all, all, A::AreaModeAllEncompassing}, {none, none, A::AreaModeInactive},
        {some, all, A::AreaModeMixed},          {all, some, A::AreaModeMixed},
        {some, some, A::AreaModeMixed},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.mode, A::computeAreaMode(c.listen, c.notify));
}

TEST(AbstractAreaComponentTest, LuaSideModeIsReadOnlyAndPositionsAreCopies)
{
    lua_State* L = base::objectbase::test::registeredState().getLuaState();
    ScriptedArea area;
    area.position = {1.0f, 2.0f, 3.0f};
    A::getScriptClass().pushBoundObject(L, &area, qz::script::BOUND_OBJECT_CONST);
    lua_setglobal(L, "testArea");
    EXPECT_EQ("", runChunk(L, R"(
        local C = engine.component.AbstractAreaComponent
        assert(C.AreaModeMixed:toInt() == 6)
        assert(tostring(C.AreaModeInactive) == "engine.component.AbstractAreaComponent.AreaModeInactive")
        local p = testArea:getGlobalPosition()
        assert(p.y == 2)
        p.y = 20
        assert(testArea:getGlobalPosition().y == 2)
        assert(testArea:getGlobalRotation().w == 1)
        assert(area.AreaGroup3:toInt() == 3)
    )"));
    const std::string error = runChunk(L, "testArea:getGlobalPosition(1)");
    EXPECT_TRUE(qz::script::test::endsWith(
            error, "Function engine.component.AbstractAreaComponent.getGlobalPosition expects 0 arguments, received 1."))
        << error;
    // A script writing "Mode" changes nothing.
    base::ObjectProperty* mode =
            A::getStaticObjectClass()->findPropertyByName(qz::string::DynamicString("Mode"));
    ASSERT_NE(nullptr, mode);
    mode->setInt(&area, A::AreaModePureArea);
    EXPECT_EQ(A::AreaModeInactive, area.getMode());
    EXPECT_TRUE(mode->hasFlags(base::ObjectProperty::FLAG_NO_SAVE));
    runChunk(L, "testArea = nil; collectgarbage()");
}

TEST(AbstractAreaComponentTest, SetAreaComponentsEnabledReachesComponentsOfComponents)
{
    FilterTestInstance root;
    FilterTestComponent holder;
    ScriptedArea direct;
    ScriptedArea nested;
    ScriptedArea alreadyOff;
    alreadyOff.enabled = false;
    root.addTestComponent(&holder);
    root.addTestComponent(&direct);
    root.addTestComponent(&alreadyOff);
    holder.addTestComponent(&nested);

    A::setAreaComponentsEnabled(false, "test", &root);
    EXPECT_FALSE(direct.enabled);
    EXPECT_FALSE(nested.enabled);
    EXPECT_EQ(1, direct.propertyChanges);
    EXPECT_EQ(1, nested.propertyChanges);
    EXPECT_EQ(0, alreadyOff.propertyChanges);
    A::setAreaComponentsEnabled(true, "test", &root);
    EXPECT_TRUE(alreadyOff.enabled);
    EXPECT_TRUE(nested.enabled);
}

/// An owner with areas and a handler among its components; the areas' x positions name them.
class AreaHandlingTest : public ::testing::Test
{
protected:
    AreaHandlingTest()
    {
        for (int i = 0; i < 3; ++i)
            others[i].position.x = static_cast<float>(i + 1);
    }

    FilterTestInstance owner;
    ScriptedArea area;
    ScriptedArea others[3];
    RecordingAreaHandler handler;
};

TEST_F(AreaHandlingTest, StartBindsTheOneAreaPassingOverTheActivationGroup)
{
    ScriptedArea activation;
    activation.group = qz::area::getAreaGroupByName("AreaGroupActivation");
    owner.addTestComponent(&activation);
    owner.addTestComponent(&area);
    owner.addTestComponent(&handler);
    ASSERT_TRUE(handler.start());
    EXPECT_EQ(&area, handler.getHandledArea());
    EXPECT_TRUE(handler.checkGuardWord(false));
    activation.enter(others[0]);
    EXPECT_TRUE(handler.calls.empty());
    area.enter(others[0]);
    EXPECT_EQ(std::vector<std::string>({"enter 1"}), handler.calls);
}

TEST_F(AreaHandlingTest, TwoCandidateAreasOrNoneMakeStartFail)
{
    owner.addTestComponent(&handler);
    EXPECT_FALSE(handler.start());
    RecordingAreaHandler second;
    ScriptedArea extra;
    owner.addTestComponent(&area);
    owner.addTestComponent(&extra);
    owner.addTestComponent(&second);
    EXPECT_FALSE(second.start());
    EXPECT_EQ(nullptr, second.getHandledArea());
    area.enter(others[0]);
    extra.enter(others[1]);
    EXPECT_TRUE(second.calls.empty());
}

TEST_F(AreaHandlingTest, EnabledReplaysTheOverlapsInOrderAndExitsWhileDisabledAreDropped)
{
    owner.addTestComponent(&area);
    owner.addTestComponent(&handler);
    ASSERT_TRUE(handler.start());
    EXPECT_FALSE(handler.start()) << "already bound";
    area.enter(others[0]);
    area.enter(others[1]);
    handler.calls.clear();

    handler.setEnabled(false);
    EXPECT_EQ(std::vector<std::string>({"exit 1", "exit 2"}), handler.calls);
    EXPECT_EQ(2u, handler.getCurrentEvents().size());
    handler.setEnabled(false);
    EXPECT_EQ(2u, handler.calls.size()) << "an equal value calls nothing";

    area.exit(others[0]);
    EXPECT_EQ(2u, handler.calls.size());
    handler.calls.clear();
    handler.setEnabled(true);
    EXPECT_EQ(std::vector<std::string>({"enter 2"}), handler.calls);
    area.enter(others[2]);
    area.exit(others[1]);
    EXPECT_EQ(std::vector<std::string>({"enter 2", "enter 3", "exit 2"}), handler.calls);
}

} // namespace
} // namespace qz::engine::component::test
