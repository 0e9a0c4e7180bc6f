#include "qz/sys/input/steam/SteamOnscreenKeyboard.h"

#include "qz/sys/input/RecordingElementListener.h"
#include "qz/sys/input/steam/SteamTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>

namespace qz::sys::input::steam {
namespace {

using test::ElementChange;

class InputSteamOnscreenKeyboard : public ::testing::Test
{
protected:
    std::vector<std::int32_t> codes()
    {
        std::vector<std::int32_t> list;
        for (const ElementChange& c : listener.changes('C')) {
            list.push_back(c.value);
        }
        return list;
    }

    test::ScriptedOnline online;
    test::RecordingElementListener listener;
};

TEST_F(InputSteamOnscreenKeyboard, IsATextInputDevice)
{
    SteamOnscreenKeyboard keyboard(&listener);
    EXPECT_EQ("Steam onscreen keyboard", std::string(keyboard.getName().toStringView()));
    EXPECT_EQ(10001, keyboard.getId());
    EXPECT_EQ(3, keyboard.getType());
    EXPECT_EQ(8, keyboard.getSubType());
    EXPECT_TRUE(keyboard.isConnected());
    EXPECT_TRUE(keyboard.hasUtf8CharacterCodes());
    ASSERT_TRUE(keyboard.hasCharacterInput());
    EXPECT_EQ(1001, keyboard.getCharacterInput()->getId());
    EXPECT_TRUE(keyboard.isKeyboardEnabled());
    keyboard.setCharacterInputEnabled(false);
    EXPECT_FALSE(keyboard.isKeyboardEnabled());
}

TEST_F(InputSteamOnscreenKeyboard, SubmittedTextArrivesAsPackedUtf8)
{
    SteamOnscreenKeyboard keyboard(&listener);
    keyboard.getMutableCharacterInput()->startTextInput("Name", false);
    EXPECT_TRUE(keyboard.isTextInputActive());
    EXPECT_TRUE(keyboard.getCharacterInput()->isTextInputActive());
    keyboard.startTextInput("Again", true);
    EXPECT_EQ(std::vector<std::string>{"TextEntry::show - normal single Name 256"}, online.service.text().log());

    online.service.text().setEnteredText("a\xC3\xA9\xE2\x82\xAC!");
    online.service.text().postDismissed(true);
    EXPECT_TRUE(keyboard.isTextInputActive());
    online.service.runCallbacks();

    EXPECT_FALSE(keyboard.isTextInputActive());
    EXPECT_EQ((std::vector<std::int32_t>{0x3E900F0, 0x61, static_cast<std::int32_t>(0xC3A90000u),
                                         static_cast<std::int32_t>(0xE282AC00u), '!', 0x3EA00F0}),
              codes());
    keyboard.update(0.01f);
    EXPECT_EQ(0, keyboard.getCharacterInput()->getCode());
}

TEST_F(InputSteamOnscreenKeyboard, CancelledOrUnavailableEntryReportsCancel)
{
    SteamOnscreenKeyboard keyboard(&listener);
    keyboard.startTextInput("Name", true);
    EXPECT_EQ(std::vector<std::string>{"TextEntry::show - password single Name 256"}, online.service.text().log());
    online.service.text().postDismissed(false);
    online.service.runCallbacks();
    EXPECT_EQ((std::vector<std::int32_t>{0x3E900F0, 0x3EB00F0}), codes());
}

TEST_F(InputSteamOnscreenKeyboard, AnEntryThatCannotShowReportsNothing)
{
    online.service.text().setShowResult(false);
    SteamOnscreenKeyboard keyboard(&listener);
    keyboard.startTextInput("Name", false);
    EXPECT_FALSE(keyboard.isTextInputActive());
    EXPECT_TRUE(codes().empty());

    online.service.setTextEntryAvailable(false);
    SteamOnscreenKeyboard without(&listener);
    without.startTextInput("Name", false);
    EXPECT_TRUE(codes().empty());
}

TEST_F(InputSteamOnscreenKeyboard, UnsubscribesWhenDestroyed)
{
    {
        SteamOnscreenKeyboard keyboard(&listener);
        EXPECT_EQ(1, online.service.text().subscribers());
    }
    EXPECT_EQ(0, online.service.text().subscribers());
}

TEST_F(InputSteamOnscreenKeyboard, NoticesAndUpdatesFromTwoThreadsNeverOverlap)
{
    SteamOnscreenKeyboard keyboard(&listener);
    online.service.text().setEnteredText("abc");
    std::atomic<int> ready{0};
    std::thread inputThread([&] {
        ready.fetch_add(1);
        while (ready.load() < 2) {
        }
        for (int i = 0; i < 500; ++i) {
            keyboard.update(0.001f);
        }
    });
    ready.fetch_add(1);
    while (ready.load() < 2) {
    }
    for (int i = 0; i < 200; ++i) {
        keyboard.startTextInput("Name", false);
        online.service.text().postDismissed(true);
        online.service.runCallbacks();
    }
    inputThread.join();
    EXPECT_EQ(200u * 5u, codes().size());
}

} // namespace
} // namespace qz::sys::input::steam
