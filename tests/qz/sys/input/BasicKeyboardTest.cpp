#include "qz/sys/input/BasicKeyboard.h"

#include "qz/sys/input/RecordingElementListener.h"

#include <gtest/gtest.h>

namespace qz::sys::input {
namespace {

using test::RecordingElementListener;

/// A keyboard of 256 keys that types every key as its index in the high 16 bits.
class TestKeyboard : public BasicKeyboard
{
public:
    explicit TestKeyboard(IElementChangeListener* listener) : BasicKeyboard(listener)
    {
        for (std::int32_t key = 0; key < 256; ++key) {
            addButton(HIDButton(key));
        }
    }

    std::int32_t getId() const override { return 15000; }
    std::int32_t getSubType() const override { return SUBTYPE_WINDOWS_KEYBOARD; }
    bool isConnected() const override { return true; }
    void update(float seconds) override { updateKeyRepeat(seconds); }
    void typeKey(std::int32_t key) override { setCharacterCode(key << 16); }
};

std::vector<int> typedPerUpdate(TestKeyboard& keyboard, RecordingElementListener& listener, float step,
                                int updates)
{
    std::vector<int> typed;
    for (int i = 0; i < updates; ++i) {
        const std::size_t before = listener.changes('C').size();
        keyboard.update(step);
        typed.push_back(static_cast<int>(listener.changes('C').size() - before));
    }
    return typed;
}

TEST(InputBasicKeyboard, HasItsCharacterInputAndDefaults)
{
    TestKeyboard keyboard(nullptr);
    ASSERT_TRUE(keyboard.hasCharacterInput());
    EXPECT_EQ(1000, keyboard.getCharacterInput()->getId());
    EXPECT_EQ(0, keyboard.getType());
    EXPECT_FALSE(keyboard.isCharacterInputEnabled());
    EXPECT_TRUE(keyboard.isKeyRepeatEnabled());
    EXPECT_EQ(255, keyboard.getRepeatKey());
    EXPECT_FLOAT_EQ(0.25f, keyboard.getRepeatDelay());
    EXPECT_FLOAT_EQ(30.0f, keyboard.getRepeatRate());
    EXPECT_EQ(IHumanInputDevice::NO_BATTERY, keyboard.getBatteryLevel());
}

TEST(InputBasicKeyboard, RepeatStartsInTheUpdateThatCrossesTheDelay)
{
    RecordingElementListener listener;
    TestKeyboard keyboard(&listener);
    keyboard.setCharacterInputEnabled(true);
    keyboard.keyDown(30);
    ASSERT_EQ(1u, listener.changes('C').size());

    // 0.1 s updates: nothing at 0.1 and 0.2, the first repeat at 0.3; afterwards each
    // update crosses at least one 1/30 s step but repeats once.
    EXPECT_EQ((std::vector<int>{0, 0, 1, 1, 1}), typedPerUpdate(keyboard, listener, 0.1f, 5));
    EXPECT_EQ(30 << 16, listener.changes('C').back().value);
    EXPECT_EQ(0, keyboard.getCharacterInput()->getCode());
}

TEST(InputBasicKeyboard, SmallUpdatesRepeatAtTheRate)
{
    RecordingElementListener listener;
    TestKeyboard keyboard(&listener);
    keyboard.setCharacterInputEnabled(true);
    keyboard.keyDown(30);
    listener.clear();

    // 1/120 s updates over 0.25 + 1 s held: the first repeat, then one per 1/30 s.
    const std::vector<int> typed = typedPerUpdate(keyboard, listener, 1.0f / 120.0f, 150);
    int total = 0;
    int firstAt = -1;
    for (std::size_t i = 0; i < typed.size(); ++i) {
        total += typed[i];
        if (typed[i] != 0 && firstAt < 0) {
            firstAt = static_cast<int>(i);
        }
    }
    EXPECT_NEAR(29, firstAt, 1);
    EXPECT_NEAR(31, total, 1);
}

TEST(InputBasicKeyboard, ReleasingAnyKeyStopsTheRepeat)
{
    RecordingElementListener listener;
    TestKeyboard keyboard(&listener);
    keyboard.setCharacterInputEnabled(true);
    keyboard.keyDown(30);
    keyboard.keyDown(42);
    keyboard.keyUp(30);
    EXPECT_EQ(255, keyboard.getRepeatKey());
    listener.clear();
    typedPerUpdate(keyboard, listener, 0.1f, 5);
    EXPECT_TRUE(listener.changes('C').empty());
    EXPECT_TRUE(keyboard.getButton(42).isPressed());
}

TEST(InputBasicKeyboard, KeysTypeNothingWhileCharacterInputIsOff)
{
    RecordingElementListener listener;
    TestKeyboard keyboard(&listener);
    keyboard.keyDown(30);
    typedPerUpdate(keyboard, listener, 0.1f, 5);
    EXPECT_TRUE(listener.changes('C').empty());
    EXPECT_EQ(1u, listener.changes('B').size());
}

TEST(InputBasicKeyboard, KeyIndicesWithoutAButtonAreDropped)
{
    RecordingElementListener listener;
    TestKeyboard keyboard(&listener);
    keyboard.setCharacterInputEnabled(true);
    keyboard.keyDown(300);
    keyboard.keyUp(-1);
    EXPECT_EQ(0u, listener.count());
}

} // namespace
} // namespace qz::sys::input
