#include "qz/engine/component/AbstractInputComponent.h"

#include "qz/engine/base/objectbase/ObjectClass.h"
#include "qz/script/LuaState.h"
#include "qz/script/ScriptClass.h"

#include "../../script/LuaTestSupport.h"
#include "../base/filter/FilterTestNodes.h"
#include "../base/objectbase/ReflectTestClasses.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <limits>
#include <string>
#include <vector>

// Stand-ins for the input system's binds and elements, under their names.
namespace qz::input {
class Binds
{
};
} // namespace qz::input
namespace qz::input::controller {
class Axis
{
};
class Button
{
};
class Pointer
{
};
class POVHat
{
};
class Wheel
{
};
} // namespace qz::input::controller

namespace qz::engine::component::test {
namespace {

using qz::input::controller::ControllerType;
using qz::script::test::runChunk;
using qz::string::DynamicString;

/// An input component without active binds: every element getter answers its dummy; one
/// pointer position is kept.
class InputDouble final : public base::filter::test::TestInstanceParts<AbstractInputComponent>
{
public:
    bool isControllerPresent() const override { return false; }
    void updatePointersFromMasterPointer() override {}
    std::int32_t getBindSetNumber() const override { return bindSetNumber; }
    void setBindSetNumberImpl(std::int32_t number) override { bindSetNumber = number; }
    ControllerType getControllerType(std::uint32_t) const override
    {
        return bindSetNumber == NoBindSetNumber ? qz::input::controller::ControllerTypeUndefined
                                                : qz::input::controller::ControllerTypeJoystick;
    }
    ControllerType getControllerSubType(std::uint32_t) const override
    {
        return bindSetNumber == NoBindSetNumber ? qz::input::controller::ControllerTypeUndefined
                                                : qz::input::controller::ControllerSubTypeXBoxPad;
    }
    bool hasControllerOfType(ControllerType type) const override
    {
        return bindSetNumber != NoBindSetNumber && (type == getControllerType(0) || type == getControllerSubType(0));
    }
    std::int32_t getControllerNumber() const override { return controllerNumber; }
    void setControllerNumberImpl(std::int32_t number) override { controllerNumber = number; }
    void refreshBindSet(std::int32_t) override {}
    const qz::input::Binds* getActiveBinds() const override { return nullptr; }
    qz::input::Binds* getMutableActiveBinds() override { return nullptr; }
    const qz::input::controller::Axis& getAxis(const DynamicString&, std::uint32_t) const override { return dummyAxis; }
    const qz::input::controller::Button& getButton(const DynamicString&, std::uint32_t) const override
    {
        return dummyButton;
    }
    const qz::input::controller::Pointer& getPointer(const DynamicString&, std::uint32_t) const override
    {
        return dummyPointer;
    }
    const qz::input::controller::POVHat& getPOVHat(const DynamicString&, std::uint32_t) const override
    {
        return dummyPOVHat;
    }
    const qz::input::controller::Wheel& getWheel(const DynamicString&, std::uint32_t) const override
    {
        return dummyWheel;
    }
    qz::input::controller::Axis& getMutableAxis(const DynamicString&, std::uint32_t) override { return dummyAxis; }
    qz::input::controller::Button& getMutableButton(const DynamicString&, std::uint32_t) override
    {
        return dummyButton;
    }
    qz::input::controller::Pointer& getMutablePointer(const DynamicString&, std::uint32_t) override
    {
        return dummyPointer;
    }
    qz::input::controller::POVHat& getMutablePOVHat(const DynamicString&, std::uint32_t) override
    {
        return dummyPOVHat;
    }
    qz::input::controller::Wheel& getMutableWheel(const DynamicString&, std::uint32_t) override { return dummyWheel; }
    float getAxisValue(const DynamicString&) const override { return 0.0f; }
    float getRawAxisValue(const DynamicString&) const override { return 0.0f; }
    void setPointerPosition(const DynamicString&, const qz::math::Vec2<float>& position) override
    {
        pointerPosition = clampPointerPosition(position);
    }
    qz::math::Vec2<float> getPointerPosition(const DynamicString&) const override { return pointerPosition; }
    void setPointerSensitivity(const DynamicString&, float) override {}
    void restorePointerSensitivity(const DynamicString&) override {}
    float getPointerSensitivity(const DynamicString&) const override { return -1.0f; }
    void setPointerAccelerationTime(const DynamicString&, float) override {}
    void restorePointerAccelerationTime(const DynamicString&) override {}
    float getPointerAccelerationTime(const DynamicString&) const override { return -1.0f; }
    void setTouchpadHapticMode(std::uint32_t, qz::input::controller::TouchpadHapticMode mode) override
    {
        hapticMode = mode;
    }
    void signalControllerState(bool released) override { signalled.push_back(released); }
    void signalCurrentControllerStateLater() override {}
    bool isSignallingControllerState() const override { return false; }
    void startVibration(float, double) override {}
    void startDefaultVibration() override {}
    void stopVibration() override {}
    const DynamicString& getLastControllerIDString() const override { return lastID; }
    void onPropertyChanged(std::int32_t index) override { changedProperties.push_back(index); }

    std::int32_t bindSetNumber = NoBindSetNumber;
    std::int32_t controllerNumber = 0;
    qz::math::Vec2<float> pointerPosition{0.5f, 0.5f};
    qz::input::controller::TouchpadHapticMode hapticMode = qz::input::controller::TouchpadHapticModeNone;
    std::vector<bool> signalled;
    std::vector<std::int32_t> changedProperties;
    DynamicString lastID;
    mutable qz::input::controller::Axis dummyAxis;
    mutable qz::input::controller::Button dummyButton;
    mutable qz::input::controller::Pointer dummyPointer;
    mutable qz::input::controller::POVHat dummyPOVHat;
    mutable qz::input::controller::Wheel dummyWheel;
};

const char* const INPUT_NAMESPACE[] = {"input", "controller", ""};

/// The component bound as "pad" and, const, as "constPad", with an element class for
/// axes registered as the input system would.
class AbstractInputComponentTest : public ::testing::Test
{
protected:
    AbstractInputComponentTest()
    {
        axisClass.registerToLua(L);
        AbstractInputComponent::getElementScriptClasses().axis = &axisClass;
        AbstractInputComponent::getScriptClass().pushBoundObject(L, &input, 0);
        lua_setglobal(L, "pad");
        AbstractInputComponent::getScriptClass().pushBoundObject(L, &input, qz::script::BOUND_OBJECT_CONST);
        lua_setglobal(L, "constPad");
    }
    ~AbstractInputComponentTest() override
    {
        runChunk(L, "pad = nil; constPad = nil; collectgarbage()");
        AbstractInputComponent::getElementScriptClasses().axis = nullptr;
    }

    /// The object the code's one result refers to, or null.
    const void* resultObject(const char* code)
    {
        if (luaL_dostring(L, code) != 0)
        {
            lua_pop(L, 1);
            return nullptr;
        }
        qz::script::BoundObject* bound = qz::script::toBoundObject(L, -1);
        const void* object = bound != nullptr ? bound->object : nullptr;
        lua_pop(L, 1);
        return object;
    }

    lua_State* L = base::objectbase::test::registeredState().getLuaState();
    qz::script::ScriptClass axisClass{INPUT_NAMESPACE, "TestAxis", nullptr, nullptr};
    InputDouble input;
};

TEST_F(AbstractInputComponentTest, ANewComponentSelectsNoBindSet)
{
    EXPECT_EQ("", runChunk(L, R"(
        local C = engine.component.AbstractInputComponent
        assert(C.getNoBindSetNumber() == 65535)
        assert(pad:getBindSetNumber() == 65535 and pad:getControllerNumber() == 0)
        assert(pad:getActiveBindsName() == "" and pad:getMasterPointerAction() == "")
        assert(pad:getSignalControllerStateOnBindsChange() == true)
        assert(pad:getCombineButtonBindingsWithSameAction() == true)
        assert(constPad:getControllerType(0) == input.controller.ControllerTypeUndefined)
        assert(constPad:hasControllerOfType(input.controller.ControllerSubTypeXBoxPad) == false)
        assert(pad:getActiveBinds() == nil)
    )"));
    EXPECT_TRUE(qz::script::test::endsWith(
        runChunk(L, "engine.component.AbstractInputComponent.getNoBindSetNumber(1)"),
        "Function engine.component.AbstractInputComponent.getNoBindSetNumber expects 0 arguments, received 1."));
}

TEST_F(AbstractInputComponentTest, QueriesOfUnboundActionsAnswerTheDummiesAndNeutralValues)
{
    EXPECT_EQ(&input.dummyAxis, resultObject("return pad:getAxis('Jump', 0)"));
    EXPECT_EQ(&input.dummyAxis, resultObject("return constPad:getAxis('Jump', 3)"));
    EXPECT_EQ("", runChunk(L, R"(
        assert(pad:getPointerSensitivity('Aim') == -1 and pad:getPointerAccelerationTime('Aim') == -1)
        pad:setPointerPosition('Aim', VC2(1.5, -0.2))
        local p = pad:getPointerPosition('Aim')
        assert(p.x == 1 and p.y == 0)
        pad:setTouchpadHapticMode(0, input.controller.TouchpadHapticModeDPad)
    )"));
    EXPECT_EQ(1.0f, input.pointerPosition.x);
    EXPECT_EQ(0.0f, input.pointerPosition.y);
    EXPECT_EQ(qz::input::controller::TouchpadHapticModeDPad, input.hapticMode);

    const auto nan = std::numeric_limits<float>::quiet_NaN();
    const qz::math::Vec2<float> clamped = AbstractInputComponent::clampPointerPosition({nan, 0.25f});
    EXPECT_EQ(0.0f, clamped.x);
    EXPECT_EQ(0.25f, clamped.y);

    input.bindSetNumber = 2;
    EXPECT_EQ("", runChunk(L, R"(
        assert(pad:hasControllerOfType(input.controller.ControllerTypeJoystick))
        assert(pad:hasControllerOfType(input.controller.ControllerSubTypeXBoxPad))
        assert(pad:getControllerSubType(0) == input.controller.ControllerSubTypeXBoxPad)
    )"));
}

TEST_F(AbstractInputComponentTest, ScriptMisuseFailsWithTheWrappersMessages)
{
    const char* const prefix = "Function engine.component.AbstractInputComponent.";
    const struct
    {
        const char* code;
        std::string error;
    } cases[] = {
        {"pad:getControllerType('a')", std::string(prefix) + "getControllerType argument 1 is of invalid type 'string'."},
        {"constPad:getMutableAxis('Jump', 0)",
         std::string(prefix) + "getMutableAxis called for object of invalid type. Object must not be const."},
        {"pad:setPointerPosition('Aim', nil)",
         std::string(prefix) + "setPointerPosition argument 2 is of invalid type 'nil'."},
        {"pad:hasControllerOfType(3)", std::string(prefix) + "hasControllerOfType argument 1 is of invalid type 'number'."},
        {"pad:setTouchpadHapticMode(0, input.controller.ControllerTypeMouse)",
         std::string(prefix) + "setTouchpadHapticMode argument 2 is of invalid type 'input.controller.ControllerType'."},
    };
    for (const auto& c : cases)
    {
        const std::string error = runChunk(L, c.code);
        EXPECT_TRUE(qz::script::test::endsWith(error, c.error)) << c.code << ": " << error;
    }
    EXPECT_EQ(0.5f, input.pointerPosition.x);
}

TEST_F(AbstractInputComponentTest, SettersWriteThroughThePropertiesAndTheSignalReachesScripts)
{
    input.setBindSetNumber(4);
    input.setActiveBindsName(DynamicString("Pad"));
    input.setSignalControllerStateOnBindsChange(false);
    EXPECT_EQ(4, input.bindSetNumber);
    EXPECT_STREQ("Pad", input.getActiveBindsName().getChars());
    EXPECT_FALSE(input.getSignalControllerStateOnBindsChange());
    base::objectbase::ObjectClass* objectClass = AbstractInputComponent::getStaticObjectClass();
    EXPECT_EQ((std::vector<std::int32_t>{objectClass->findPropertyIndexByName("BindSetNumber"),
                                         objectClass->findPropertyIndexByName("ActiveBindsName"),
                                         objectClass->findPropertyIndexByName("SignalControllerStateOnBindsChange")}),
              input.changedProperties);

    input.signalCurrentControllerState();
    input.signalReleasedControllerState();
    EXPECT_EQ((std::vector<bool>{false, true}), input.signalled);

    EXPECT_EQ("", runChunk(L, "bindsChanged = 0; binding = pad:connectBindsChangedSignal(function() bindsChanged = bindsChanged + 1 end)"));
    input.bindsChangedSignal.emit();
    EXPECT_EQ("", runChunk(L, "assert(bindsChanged == 1); binding = nil; bindsChanged = nil; collectgarbage()"));
}

} // namespace
} // namespace qz::engine::component::test
