#include "platform/input/InputSystem.h"

#include "platform/input/ScriptedInputClock.h"
#include "platform/input/ScriptedPadApi.h"
#include "platform/input/ScriptedPnpQuery.h"
#include "platform/input/ScriptedStickApi.h"

#include <gtest/gtest.h>

namespace qz::platform::input {
namespace {

TEST(InputSystemSlot, InstalledSystemIsCurrentUntilRemoved)
{
    std::unique_ptr<InputSystem> scripted = InputSystem::createScripted();
    InputSystem::install(scripted.get());
    EXPECT_EQ(scripted.get(), &InputSystem::current());
    EXPECT_NE(nullptr, dynamic_cast<ScriptedPadApi*>(&InputSystem::current().pads()));
    EXPECT_NE(nullptr, dynamic_cast<ScriptedStickApi*>(&InputSystem::current().sticks()));
    EXPECT_NE(nullptr, dynamic_cast<ScriptedPnpQuery*>(&InputSystem::current().pnp()));

    auto& clock = static_cast<ScriptedInputClock&>(scripted->clock());
    EXPECT_DOUBLE_EQ(0.0, clock.nowSeconds());
    clock.advance(0.25);
    clock.advance(0.5);
    EXPECT_DOUBLE_EQ(0.75, clock.nowSeconds());

    InputSystem::install(nullptr);
    EXPECT_NE(scripted.get(), &InputSystem::current());
}

TEST(InputSystemSlot, ScriptedServicesLogEveryCall)
{
    std::unique_ptr<InputSystem> system = InputSystem::createScripted();
    auto& pads = static_cast<ScriptedPadApi&>(system->pads());
    pads.connect(2, ScriptedPadApi::standardCaps());
    EXPECT_TRUE(system->pads().setMotors(2, 100, 200));
    EXPECT_FALSE(system->pads().setMotors(3, 1, 1));
    const std::vector<std::string> expected = {"PadApi::setMotors - 2 100 200", "PadApi::setMotors - 3 1 1"};
    EXPECT_EQ(expected, pads.log().lines());
    EXPECT_EQ(100, pads.leftMotor(2));

    auto& sticks = static_cast<ScriptedStickApi&>(system->sticks());
    const StickHandle keyboard = system->sticks().openSystemKeyboard();
    ASSERT_NE(0, keyboard);
    EXPECT_TRUE(system->sticks().setFormat(keyboard, StickFormat::Keyboard256));
    std::uint8_t keys[256];
    EXPECT_EQ(StickResult::NotAcquired, system->sticks().state(keyboard, keys, sizeof(keys)));
    EXPECT_TRUE(system->sticks().acquire(keyboard));
    // A size other than the format's is refused.
    EXPECT_EQ(StickResult::Failed, system->sticks().state(keyboard, keys, 20));
    sticks.setKeyState(30, true);
    EXPECT_EQ(StickResult::Ok, system->sticks().state(keyboard, keys, sizeof(keys)));
    EXPECT_EQ(0x80, keys[30]);
    EXPECT_EQ("StickApi::acquire - " + std::to_string(keyboard), sticks.log().lines()[3]);
}

} // namespace
} // namespace qz::platform::input
