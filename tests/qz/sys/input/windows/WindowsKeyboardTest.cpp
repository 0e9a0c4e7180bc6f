#include "qz/sys/input/windows/WindowsKeyboard.h"

#include "qz/sys/input/RecordingElementListener.h"
#include "qz/sys/input/windows/KeyState.h"
#include "qz/sys/input/windows/ScriptedWindowsInput.h"

#include <gtest/gtest.h>

namespace qz::sys::input::windows {
namespace {

using qz::platform::window::MessageKind;
using test::ElementChange;
using test::keyMessage;

class InputWindowsKeyboard : public ::testing::Test
{
protected:
    InputWindowsKeyboard() { keyboard.connect(qz::string::DynamicString("Windows System Keyboard")); }

    test::ScriptedWindowsInput input;
    test::RecordingElementListener listener;
    WindowsKeyboard keyboard{&listener};
};

TEST_F(InputWindowsKeyboard, KeyMessagesPressTheirKeys)
{
    struct Case
    {
        const char* what;
        qz::platform::window::Message message;
        bool consumed;
        std::vector<ElementChange> expected;
    };
    const Case cases[] = {
        {"A", keyMessage(MessageKind::KeyDown, 30), true, {{'B', 15000, 30, 1}}},
        {"Right Control", keyMessage(MessageKind::KeyDown, 29, true), true, {{'B', 15000, 157, 1}}},
        {"extended fake Shift", keyMessage(MessageKind::KeyDown, 42, true), true, {}},
        {"Pause by its virtual key", keyMessage(MessageKind::KeyDown, 69, false, 0x13), true, {{'B', 15000, 197, 1}}},
        {"Alt goes on to the window", keyMessage(MessageKind::SysKeyDown, 56), false, {{'B', 15000, 56, 1}}},
        {"F4 goes on to the window", keyMessage(MessageKind::SysKeyDown, 62), false, {{'B', 15000, 62, 1}}},
        {"AltGr goes on to the window", keyMessage(MessageKind::KeyDown, 56, true), false, {{'B', 15000, 184, 1}}},
        {"extended code past the keys", keyMessage(MessageKind::KeyDown, 200, true), true, {}},
        {"other messages", test::plainMessage(MessageKind::MouseMove), false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        listener.clear();
        EXPECT_EQ(keyboard.handleMessage(c.message), c.consumed);
        EXPECT_EQ(listener.changes(), c.expected);
        auto up = c.message;
        up.kind = MessageKind::KeyUp;
        keyboard.handleMessage(up);
    }
}

TEST_F(InputWindowsKeyboard, CharacterMessagesReportEachRepeat)
{
    EXPECT_TRUE(keyboard.handleMessage(test::charMessage(8, 3)));
    EXPECT_TRUE(keyboard.handleMessage(test::charMessage(13)));
    EXPECT_TRUE(keyboard.handleMessage(test::charMessage(0x20AC)));
    const std::vector<ElementChange> expected = {{'C', 15000, 1000, keyCode(Keys::Backspace)},
                                                 {'C', 15000, 1000, keyCode(Keys::Backspace)},
                                                 {'C', 15000, 1000, keyCode(Keys::Backspace)},
                                                 {'C', 15000, 1000, keyCode(Keys::Enter)},
                                                 {'C', 15000, 1000, 0x20AC}};
    EXPECT_EQ(listener.changes(), expected);
}

TEST_F(InputWindowsKeyboard, TypedKeysReportOnlyWhatHasNoCharacterMessage)
{
    keyboard.setCharacterInputEnabled(true);
    keyboard.handleMessage(keyMessage(MessageKind::KeyDown, 30));
    keyboard.handleMessage(keyMessage(MessageKind::KeyDown, 28, true));
    EXPECT_TRUE(listener.changes('C').empty()) << "letters and keypad Enter come as characters";
    keyboard.handleMessage(keyMessage(MessageKind::KeyDown, 59));
    keyboard.handleMessage(keyMessage(MessageKind::KeyDown, 83, true));
    const std::vector<ElementChange> expected = {{'C', 15000, 1000, keyCode(59)},
                                                 {'C', 15000, 1000, keyCode(Keys::DeleteExtended)}};
    EXPECT_EQ(listener.changes('C'), expected);
}

TEST_F(InputWindowsKeyboard, KeyRepeatStartsInTheUpdateThatCrossesTheDelay)
{
    keyboard.setCharacterInputEnabled(true);
    keyboard.handleMessage(keyMessage(MessageKind::KeyDown, 59));
    ASSERT_EQ(listener.changes('C').size(), 1u);
    keyboard.update(0.1f);
    keyboard.update(0.1f);
    EXPECT_EQ(listener.changes('C').size(), 1u);
    keyboard.update(0.1f);
    EXPECT_EQ(listener.changes('C').size(), 2u) << "0.3 s held crosses the 0.25 s delay";
    keyboard.update(0.01f);
    EXPECT_EQ(listener.changes('C').size(), 2u) << "0.06 s past the delay is still in the second 1/30 s step";
    keyboard.update(0.5f);
    EXPECT_EQ(listener.changes('C').size(), 3u) << "at most one repeat per update";
    EXPECT_EQ(keyboard.getCharacterInput()->getCode(), 0);

    // A repeated key-down message restarts the wait; releasing any key stops the repeat.
    keyboard.handleMessage(keyMessage(MessageKind::KeyDown, 59));
    keyboard.update(0.2f);
    EXPECT_EQ(listener.changes('C').size(), 4u);
    keyboard.handleMessage(keyMessage(MessageKind::KeyDown, 30));
    keyboard.handleMessage(keyMessage(MessageKind::KeyUp, 30));
    keyboard.update(1.0f);
    EXPECT_EQ(listener.changes('C').size(), 4u);
}

TEST_F(InputWindowsKeyboard, DescribesItself)
{
    EXPECT_EQ(keyboard.getId(), 15000);
    EXPECT_EQ(keyboard.getType(), 0);
    EXPECT_EQ(keyboard.getSubType(), 7);
    EXPECT_TRUE(keyboard.isConnected());
    EXPECT_EQ(std::string(keyboard.getName().getChars()), "Windows System Keyboard");
    EXPECT_TRUE(keyboard.isKeyRepeatEnabled());
    EXPECT_FALSE(WindowsKeyboard(nullptr).isConnected());
}

} // namespace
} // namespace qz::sys::input::windows
