#include "qz/sys/input/windows/RawKeyboard.h"

#include "qz/sys/input/RecordingElementListener.h"
#include "qz/sys/input/windows/KeyState.h"
#include "qz/sys/input/windows/RawMouse.h"
#include "qz/sys/input/windows/ScriptedWindowsInput.h"

#include <gtest/gtest.h>

namespace qz::sys::input::windows {
namespace {

// Scan codes of the keys these cases press.
constexpr std::int32_t kE = 18;
constexpr std::int32_t kT = 20;
constexpr std::int32_t kA = 30;
constexpr std::int32_t kApostrophe = 40;
constexpr std::int32_t kSpace = 57;
constexpr std::uint32_t kApostropheVirtualKey = 0xDE;
constexpr char16_t kAcute = 0xB4;

class InputRawKeyboard : public ::testing::Test
{
protected:
    InputRawKeyboard()
    {
        input.layout().addDeadKey(kApostropheVirtualKey, kAcute, {{u'e', 0xE9}});
        input.layout().setAltGrCharacter(0x45, 0x20AC);
        keyboard.setCharacterInputEnabled(true);
    }

    /// Presses and releases each key in turn (modifiers stay held when listed in held) and
    /// returns the character codes reported.
    std::vector<std::int32_t> type(std::initializer_list<std::int32_t> keys,
                                   std::initializer_list<std::int32_t> held = {})
    {
        for (std::int32_t key : held) {
            keyboard.keyDown(key);
        }
        listener.clear();
        for (std::int32_t key : keys) {
            keyboard.keyDown(key);
            keyboard.keyUp(key);
        }
        for (std::int32_t key : held) {
            keyboard.keyUp(key);
        }
        std::vector<std::int32_t> codes;
        for (const test::ElementChange& change : listener.changes('C')) {
            codes.push_back(change.value);
        }
        return codes;
    }

    test::ScriptedWindowsInput input;
    test::RecordingElementListener listener;
    RawKeyboard keyboard{2000, &listener, "kbd"};
};

TEST_F(InputRawKeyboard, DeadKeysCombineWithTheNextKey)
{
    EXPECT_EQ(type({kApostrophe, kSpace}), std::vector<std::int32_t>({kAcute}));
    EXPECT_EQ(type({kApostrophe, kE}), std::vector<std::int32_t>({0xE9}));
    EXPECT_EQ(type({kApostrophe, kT}), std::vector<std::int32_t>({kAcute, u't'}));
    // A second dead key while one waits reports the waiting accent and is not queued.
    EXPECT_EQ(type({kApostrophe, kApostrophe}), std::vector<std::int32_t>({kAcute}));
}

TEST_F(InputRawKeyboard, KeysTypeThroughTheLayoutWithOnlyShiftAndAltAsModifiers)
{
    struct Case
    {
        const char* what;
        std::int32_t key;
        std::vector<std::int32_t> held;
        std::int32_t expected;
    };
    const Case cases[] = {
        {"letter", kA, {}, u'a'},
        {"Shift", kA, {Keys::LeftShift}, u'A'},
        {"right Shift", kA, {Keys::RightShift}, u'A'},
        {"Caps Lock leaves the case", kA, {58}, u'a'},
        {"Control makes no control character", kA, {29}, u'a'},
        {"AltGr character", kE, {Keys::AltGr}, 0x20AC},
        {"keypad digit types nothing", 71, {}, keyCode(71)},
        {"keypad Enter types Enter", Keys::KeypadEnter, {}, 13},
        {"Delete", Keys::DeleteExtended, {}, keyCode(Keys::DeleteExtended)},
        {"Right Control", 157, {}, keyCode(157)},
        {"F1", 59, {}, keyCode(59)},
        {"Backspace", Keys::Backspace, {}, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (std::int32_t key : c.held) {
            keyboard.keyDown(key);
        }
        listener.clear();
        keyboard.keyDown(c.key);
        const auto codes = listener.changes('C');
        ASSERT_FALSE(codes.empty());
        EXPECT_EQ(codes.back().value, c.expected);
        keyboard.keyUp(c.key);
        for (std::int32_t key : c.held) {
            keyboard.keyUp(key);
        }
    }
}

TEST_F(InputRawKeyboard, DescribesItselfAndNeverRepeatsOnItsOwn)
{
    EXPECT_EQ(keyboard.getId(), 2000);
    EXPECT_EQ(keyboard.getType(), 0);
    EXPECT_EQ(keyboard.getSubType(), 5);
    EXPECT_TRUE(keyboard.isConnected());
    EXPECT_EQ(keyboard.getNumberOfButtons(), 256);
    EXPECT_EQ(keyboard.getButton(255).getId(), 255);
    EXPECT_EQ(keyboard.getCharacterInput()->getId(), 1000);

    keyboard.setRepeatDelay(0.1f);
    keyboard.keyDown(kA);
    listener.clear();
    for (int i = 0; i < 10; ++i) {
        keyboard.update(0.1f);
    }
    EXPECT_EQ(listener.count(), 0u);
    EXPECT_EQ(keyboard.getCharacterInput()->getCode(), 0);

    keyboard.requestReset();
    keyboard.update(0.1f);
    EXPECT_EQ(listener.changes('B').size(), 256u);
    EXPECT_FALSE(keyboard.getButton(kA).isPressed());
}

TEST(InputRawMouse, ButtonsFollowTheReportedCountThenPointerAndWheel)
{
    test::ScriptedWindowsInput input;
    struct Case
    {
        std::int32_t reported;
        std::int32_t buttons;
    };
    // Records name at most eight buttons; a larger count would give identifiers that run
    // into the wheel's.
    for (const Case& c : {Case{8, 8}, Case{0, 0}, Case{3, 3}, Case{200, 8}, Case{-1, 0}}) {
        RawMouse mouse(2001, nullptr, "a[b]+c", c.reported);
        ASSERT_EQ(mouse.getNumberOfButtons(), c.buttons);
        for (std::int32_t i = 0; i < c.buttons; ++i) {
            EXPECT_EQ(mouse.getButton(i).getId(), 10100 + i);
        }
        ASSERT_EQ(mouse.getNumberOfPointers(), 1);
        EXPECT_EQ(mouse.getPointer(0).getId(), 10000);
        EXPECT_TRUE(mouse.getPointer(0).isRelative());
        EXPECT_FALSE(mouse.getPointer(0).getModeHint());
        EXPECT_TRUE(mouse.getPointer(0).isActive());
        ASSERT_EQ(mouse.getNumberOfWheels(), 1);
        EXPECT_EQ(mouse.getWheel(0).getId(), 10201);
        EXPECT_FALSE(mouse.hasCharacterInput());
        EXPECT_EQ(std::string(mouse.getName().getChars()), "Raw input mouse [a b  c]");
    }
}

} // namespace
} // namespace qz::sys::input::windows
