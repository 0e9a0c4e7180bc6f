#include "qz/sys/input/windows/DirectInputManager.h"

#include "platform/input/ScriptedKeyboardLayout.h"
#include "qz/sys/input/RecordingElementListener.h"
#include "qz/sys/input/ScriptedInput.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>

namespace qz::sys::input::windows {
namespace {

using qz::platform::input::ScriptedStickApi;
using test::ElementChange;

class InputDirectInputKeyboard : public ::testing::Test
{
protected:
    InputDirectInputKeyboard() : manager(nullptr, &listener, 800, 600, true, false, false, false) {}

    DirectInputKeyboard& keyboard() { return *manager.getKeyboard(); }
    qz::platform::input::ScriptedKeyboardLayout& layout()
    {
        return static_cast<qz::platform::input::ScriptedKeyboardLayout&>(input.system().layout());
    }
    std::vector<std::int32_t> typed()
    {
        std::vector<std::int32_t> codes;
        for (const ElementChange& c : listener.changes('C')) {
            codes.push_back(c.value);
        }
        return codes;
    }

    test::ScriptedInput input;
    test::RecordingElementListener listener;
    DirectInputManager manager;
};

TEST_F(InputDirectInputKeyboard, ManagerMakesTheSystemKeyboardAndNoMouse)
{
    ASSERT_TRUE(manager.isInitialized());
    ASSERT_NE(nullptr, manager.getKeyboard());
    EXPECT_EQ(nullptr, manager.getMouse());
    EXPECT_EQ(3200, keyboard().getId());
    EXPECT_EQ(0, keyboard().getType());
    EXPECT_EQ(6, keyboard().getSubType());
    EXPECT_EQ("DirectInput System Keyboard", std::string(keyboard().getName().toStringView()));
    EXPECT_EQ(256, keyboard().getNumberOfButtons());
    EXPECT_EQ(211, keyboard().getButton(211).getId());
    EXPECT_FALSE(keyboard().isKeyRepeatEnabled());
    EXPECT_TRUE(keyboard().isConnected());
    EXPECT_FALSE(manager.setMouseCaptured(true));
}

TEST_F(InputDirectInputKeyboard, ManagerFailsWithoutTheSystemKeyboard)
{
    input.sticks().setSystemDevicePresent(ScriptedStickApi::SYSTEM_KEYBOARD, false);
    DirectInputManager without(nullptr, &listener, 800, 600, true, false, false, false);
    EXPECT_FALSE(without.isInitialized());
    EXPECT_EQ(nullptr, without.getKeyboard());
    EXPECT_EQ(0, without.typeCharacters('a', 1));
}

TEST_F(InputDirectInputKeyboard, KeyChangesAreReportedAndTypedWhileEnabled)
{
    keyboard().setCharacterInputEnabled(true);
    input.sticks().setKeyState(200, true);
    keyboard().update(0.01f);
    input.sticks().setKeyState(200, false);
    keyboard().update(0.01f);

    const std::vector<ElementChange> expected = {
        {'B', 3200, 200, 1}, {'C', 3200, 1000, 200 << 16}, {'B', 3200, 200, 0}};
    EXPECT_EQ(expected, listener.changes());
    EXPECT_EQ(0, keyboard().getCharacterInput()->getCode());
}

TEST_F(InputDirectInputKeyboard, TypeKeyReportsOnlyKeysThatTypeNothing)
{
    keyboard().typeKey(156);   // keypad Enter: typed by its character message
    keyboard().typeKey(203);   // Left arrow
    keyboard().typeKey(30);    // A types a character
    keyboard().typeKey(59);    // F1 types nothing
    keyboard().typeKey(211);   // Delete, looked up by its scan code 83
    EXPECT_EQ((std::vector<std::int32_t>{203 << 16, 59 << 16, 211 << 16}), typed());
}

TEST_F(InputDirectInputKeyboard, AltGrCharactersTypeNothingWhileLeftAltIsHeld)
{
    const std::uint32_t virtualKeyE = input.system().layout().scanToVirtualKey(18);
    layout().setAltGrCharacter(virtualKeyE, u'\u20AC');
    input.sticks().setKeyState(56, true);
    keyboard().update(0.01f);
    keyboard().typeKey(18);
    EXPECT_TRUE(typed().empty());

    // Without a character for AltGr the key is reported.
    keyboard().typeKey(19);
    EXPECT_EQ((std::vector<std::int32_t>{19 << 16}), typed());
}

TEST_F(InputDirectInputKeyboard, CharacterMessagesAreTypedRepeatTimes)
{
    EXPECT_EQ(3, keyboard().typeCharacters('a', 3));
    EXPECT_EQ(1, keyboard().typeCharacters(8, 1));
    EXPECT_EQ(1, keyboard().typeCharacters(13, 1));
    EXPECT_EQ(0, keyboard().typeCharacters(0x10000, 1));
    EXPECT_EQ(1, manager.typeCharacters(0xE9, 1));
    EXPECT_EQ((std::vector<std::int32_t>{'a', 'a', 'a', 14 << 16, 28 << 16, 0xE9}), typed());
}

TEST_F(InputDirectInputKeyboard, ResetRequestReleasesHeldKeys)
{
    input.sticks().setKeyState(30, true);
    keyboard().update(0.01f);
    listener.clear();
    keyboard().requestReset();
    keyboard().update(0.01f);
    // Every key is reported released, then the still-held key is pressed again.
    EXPECT_EQ(257u, listener.changes('B').size());
    EXPECT_TRUE(keyboard().getButton(30).isPressed());
}

TEST_F(InputDirectInputKeyboard, CharactersAndKeysFromTwoThreadsReachTheListener)
{
    keyboard().setCharacterInputEnabled(true);
    std::atomic<int> ready{0};
    std::thread inputThread([&] {
        ready.fetch_add(1);
        while (ready.load() < 2) {
        }
        for (int i = 0; i < 500; ++i) {
            input.sticks().setKeyState(30, i % 2 == 0);
            keyboard().update(0.001f);
        }
    });
    ready.fetch_add(1);
    while (ready.load() < 2) {
    }
    for (int i = 0; i < 2000; ++i) {
        manager.typeCharacters('x', 1);
    }
    inputThread.join();

    std::set<std::thread::id> threads;
    int characters = 0;
    for (const ElementChange& c : listener.changes()) {
        threads.insert(c.thread);
        characters += c.kind == 'C' && c.value == 'x' ? 1 : 0;
    }
    EXPECT_EQ(2000, characters);
    EXPECT_EQ(500u, listener.changes('B').size());
    EXPECT_EQ(2u, threads.size());
}

} // namespace
} // namespace qz::sys::input::windows
