#include "qz/engine/component/AbstractControllerComponent.h"

#include "qz/engine/base/objectbase/ObjectClass.h"
#include "qz/script/LuaState.h"
#include "qz/script/ScriptClass.h"

#include "../../script/LuaTestSupport.h"
#include "../base/objectbase/ReflectTestClasses.h"
#include "CharacterInterfaceDoubles.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <string>

namespace qz::engine::component::test {
namespace {

using qz::script::test::runChunk;
using Controller = AbstractControllerComponent;

/// A controller bound as "ctrl" and, const, as "constCtrl".
class AbstractControllerComponentTest : public ::testing::Test
{
protected:
    AbstractControllerComponentTest()
    {
        Controller::getScriptClass().pushBoundObject(L, &controller, 0);
        lua_setglobal(L, "ctrl");
        Controller::getScriptClass().pushBoundObject(L, &controller, qz::script::BOUND_OBJECT_CONST);
        lua_setglobal(L, "constCtrl");
    }
    ~AbstractControllerComponentTest() override { runChunk(L, "ctrl = nil; constCtrl = nil; collectgarbage()"); }

    void sendAll()
    {
        for (std::int32_t value = -1; value < 40; ++value)
            controller.sendControllerEvent(static_cast<Controller::ControllerEvent>(value));
    }

    lua_State* L = base::objectbase::test::registeredState().getLuaState();
    ControllerDouble controller;
};

TEST_F(AbstractControllerComponentTest, ANewControllerHasEverySwitchOffAndMakesNoCall)
{
    EXPECT_EQ(Controller::ControllerTypeInvalid, controller.getControllerType());
    EXPECT_TRUE(controller.checkGuardWord(false));
    base::objectbase::ObjectClass* objectClass = Controller::getStaticObjectClass();
    const std::int32_t first = objectClass->findPropertyIndexByName("EventHit");
    for (std::int32_t i = 0; i < Controller::NUM_EVENT_SWITCHES; ++i)
    {
        EXPECT_EQ(first + i, objectClass->findPropertyIndexByName(Controller::EVENT_SWITCH_NAMES[i]));
        EXPECT_FALSE(controller.getEventSwitch(i)) << Controller::EVENT_SWITCH_NAMES[i];
    }
    EXPECT_EQ(first + 36, objectClass->getPropertyCount());
    EXPECT_EQ("", runChunk(L, "assert(ctrl:isControlledByAI() == false and ctrl:isControlledByPlayer() == false)"));
    sendAll();
    EXPECT_TRUE(controller.calls.empty());
}

TEST_F(AbstractControllerComponentTest, EachEventRoutesAsItsTableGivesOnlyWithItsOwnSwitch)
{
    const struct
    {
        std::int32_t event;
        const char* switchName;
        std::vector<std::string> calls;
    } cases[] = {
        {0, "EventHit", {"state:EventOnHit"}},
        {1, "EventDamage", {"state:EventOnDamage", "common:EventOnDamage"}},
        {2, "EventDestroyed", {"common:EventOnDestroyed"}},
        {3, "EventFall", {"state:EventFall"}},
        {9, "EventPhysicsContactDynamicAbove", {"state:EventPhysicsContactDynamicAbove"}},
        {17, "EventTargetLost", {"state:EventTargetLost", "common:EventTargetLost"}},
        {23, "EventOnBounce", {"state:EventOnBounce", "common:EventOnBounce"}},
        {24, "EventLandOnBouncy", {"state:EventLandOnBouncy", "common:EventLandOnBouncy"}},
        {26, "EventWeaponChanged", {"common:EventWeaponChanged"}},
        {27, "EventIntoWater", {"state:EventIntoWater", "common:EventIntoWater"}},
        {28, "EventOutOfWater", {"state:EventOutOfWater"}},
        {29, "EventDestroyedNoBody", {"common:EventOnDestroyedNoBody"}},
        {30, "EventFrozen", {"common:EventOnFrozen"}},
        {31, "EventUnFrozen", {"state:EventOnUnFrozen"}},
        {32, "EventStartSlowFreeze", {"common:EventStartSlowFreeze"}},
        {33, "EventStopSlowFreeze", {"common:EventStopSlowFreeze"}},
        {34, "EventStopUse", {"state:EventStopUse"}},
        {35, "EventResurrected", {"state:EventResurrected", "common:EventResurrected"}},
    };
    for (const auto& c : cases)
    {
        const std::string name = c.switchName;
        EXPECT_EQ("", runChunk(L, ("ctrl:set" + name + "(true)").c_str()));
        sendAll();
        EXPECT_EQ(c.calls, controller.calls) << name;
        controller.calls.clear();
        EXPECT_EQ("", runChunk(L, ("ctrl:set" + name + "(false)").c_str()));
    }

    // Switching on "EventDestroyed" does not enable value 29.
    runChunk(L, "ctrl:setEventDestroyed(true)");
    controller.sendControllerEvent(Controller::ControllerEventOnDestroyedNoBody);
    EXPECT_TRUE(controller.calls.empty());

    // Every switch on, the controller disabled: nothing.
    for (const char* name : Controller::EVENT_SWITCH_NAMES)
        runChunk(L, (std::string("ctrl:set") + name + "(true)").c_str());
    controller.enabled = false;
    sendAll();
    EXPECT_TRUE(controller.calls.empty());
    controller.enabled = true;
    sendAll();
    EXPECT_EQ(42u, controller.calls.size()); // 36 events, six of them both ways
}

TEST_F(AbstractControllerComponentTest, TheSettersWriteThroughTheProperties)
{
    controller.setEventFall(true);
    controller.setEventPhysicsContactDynamicRight(true);
    EXPECT_EQ((std::vector<std::int32_t>{Controller::getStaticObjectClass()->findPropertyIndexByName("EventFall"),
                                         Controller::getStaticObjectClass()->findPropertyIndexByName(
                                             "EventPhysicsContactDynamicRight")}),
              controller.changedProperties);
    EXPECT_EQ("", runChunk(L, "assert(ctrl:getEventFall() == true and ctrl:getEventLand() == false)"));
}

TEST_F(AbstractControllerComponentTest, AnimationEventsBecomeCommonThenStateCallsWhileTheSiblingIsAttached)
{
    base::filter::test::FilterTestInstance owner;
    AnimationDouble animation;
    owner.addTestComponent(&controller);
    owner.addTestComponent(&animation);
    animation.animationEventSignal.emit(qz::string::DynamicString("Swing"));
    EXPECT_EQ((std::vector<std::string>{"common:Swing", "state:Swing"}), controller.calls);

    controller.calls.clear();
    owner.removeComponent(&animation);
    animation.animationEventSignal.emit(qz::string::DynamicString("Swing"));
    EXPECT_TRUE(controller.calls.empty());
    EXPECT_EQ(0u, animation.animationEventSignal.getNumberOfBinds());
    owner.removeComponent(&controller);
}

TEST_F(AbstractControllerComponentTest, ScriptFunctionsRefuseConstOnlyWhereTheyWrite)
{
    ControllerDouble ai(Controller::ControllerTypeAI);
    Controller::getScriptClass().pushBoundObject(L, &ai, qz::script::BOUND_OBJECT_CONST);
    lua_setglobal(L, "constAI");
    EXPECT_EQ("", runChunk(L, "assert(constAI:isControlledByAI() == true and constAI:isControlledByPlayer() == false)"));
    EXPECT_EQ("", runChunk(L, "assert(ctrl:isControllerEnabled() == true and ctrl:isControllerActive() == true)"));
    const char* const prefix = "Function engine.component.AbstractControllerComponent.";
    const struct
    {
        const char* code;
        std::string error;
    } cases[] = {
        {"constCtrl:isControllerEnabled()",
         std::string(prefix) + "isControllerEnabled called for object of invalid type. Object must not be const."},
        {"constCtrl:isControllerActive()",
         std::string(prefix) + "isControllerActive called for object of invalid type. Object must not be const."},
        {"ctrl:isControlledByPlayer(1)", std::string(prefix) + "isControlledByPlayer expects 0 arguments, received 1."},
    };
    for (const auto& c : cases)
    {
        const std::string error = runChunk(L, c.code);
        EXPECT_TRUE(qz::script::test::endsWith(error, c.error)) << c.code << ": " << error;
    }
    runChunk(L, "constAI = nil; collectgarbage()");
}

} // namespace
} // namespace qz::engine::component::test
