#include "qz/sys/input/steam/SteamControllerManager.h"

#include "qz/sys/input/RecordingElementListener.h"
#include "qz/sys/input/steam/SteamTestSupport.h"

#include <gtest/gtest.h>

namespace qz::sys::input::steam {
namespace {

const char* const SETTINGS_PATH = "/home/player/.local/share/Velan1/steam_controller_settings.vdf";

class InputSteamControllerManager : public ::testing::Test
{
protected:
    test::ScriptedOnline online;
    test::MemoryFilePackage files;
    test::RecordingElementListener listener;
};

TEST_F(InputSteamControllerManager, MakesEightControllersNumberedTwoApart)
{
    online.service.pads().connect(0);
    online.service.pads().connect(5);
    SteamControllerManager manager;
    ASSERT_TRUE(manager.initialize(&files, &listener, 4));

    ASSERT_EQ(8, manager.getNumberOfControllers());
    for (std::int32_t i = 0; i < 8; ++i) {
        EXPECT_EQ(10004 + 2 * i, manager.getController(i)->getId());
    }
    EXPECT_EQ("Steam Controller[A6B25P2ID4]", std::string(manager.getController(0)->getName().toStringView()));
    EXPECT_EQ(2, manager.getNumberOfConnectedControllers());
    EXPECT_EQ(10014, manager.getConnectedController(1)->getId());
    EXPECT_EQ(nullptr, manager.getConnectedController(2));
    EXPECT_EQ(std::vector<std::string>{std::string("ControllerPads::init - ") + SETTINGS_PATH},
              online.service.pads().log());
}

TEST_F(InputSteamControllerManager, WritesTheDefaultSettingsOnlyWhenMissing)
{
    SteamControllerManager manager;
    ASSERT_TRUE(manager.initialize(&files, &listener, 4));
    ASSERT_EQ(1u, files.files.count(SETTINGS_PATH));
    EXPECT_TRUE(files.lastCreateFolders);
    EXPECT_EQ(SteamControllerManager::defaultSettingsText(), files.files[SETTINGS_PATH]);

    files.files[SETTINGS_PATH] = "mine";
    SteamControllerManager second;
    ASSERT_TRUE(second.initialize(&files, &listener, 4));
    EXPECT_EQ("mine", files.files[SETTINGS_PATH]);
}

TEST_F(InputSteamControllerManager, DefaultSettingsTextLayout)
{
    const std::string text = SteamControllerManager::defaultSettingsText();
    EXPECT_EQ(0u, text.rfind("\"controller_mappings\"\n{\n   \"buttons\"\n   {\n       \"button_0\" \"\"\n", 0));
    EXPECT_NE(std::string::npos, text.find("       \"right_trigger\" \"\"\n       \"left_trigger\"  \"\"\n"));
    EXPECT_NE(std::string::npos, text.find("   }\n\n   \"touchscreen\"\n"));
    EXPECT_NE(std::string::npos, text.find("       \"left_trackpad_mode\"          \"none\"\n"));
    EXPECT_NE(std::string::npos, text.find("       \"haptic_intensity_mouse_mode\" \"450\"\n"));
    EXPECT_NE(std::string::npos, text.find("       \"right_northwest\" \"\"\n"));
    EXPECT_NE(std::string::npos, text.find("       \"left_click\"      \"\"\n\n       \"right_stick_up\""));
    EXPECT_EQ(std::string::npos, text.find('\r'));
    const std::string ending = "   \"mode_overrides\"\n    {\n    }\n}";
    EXPECT_EQ(ending, text.substr(text.size() - ending.size()));
}

TEST_F(InputSteamControllerManager, FailsWithoutServiceFileSystemWriteOrInterface)
{
    SteamControllerManager noFiles;
    EXPECT_FALSE(noFiles.initialize(nullptr, &listener, 4));

    files.refuseWrites = true;
    SteamControllerManager unwritable;
    EXPECT_FALSE(unwritable.initialize(&files, &listener, 4));
    files.refuseWrites = false;

    online.service.pads().setInitResult(false);
    SteamControllerManager refused;
    EXPECT_FALSE(refused.initialize(&files, &listener, 4));
    EXPECT_EQ(0, refused.getNumberOfControllers());
    online.service.pads().setInitResult(true);

    online.service.setControllerPadsAvailable(false);
    SteamControllerManager noInterface;
    EXPECT_FALSE(noInterface.initialize(&files, &listener, 4));
    online.service.setControllerPadsAvailable(true);

    online.service.setRunning(false);
    SteamControllerManager notRunning;
    EXPECT_FALSE(notRunning.initialize(&files, &listener, 4));
    EXPECT_TRUE(files.files.empty() || files.files.size() == 1u);
}

TEST_F(InputSteamControllerManager, NoticesControllersComingAndGoingAndShutsDown)
{
    online.service.pads().connect(1);
    {
        SteamControllerManager manager;
        ASSERT_TRUE(manager.initialize(&files, &listener, 4));
        EXPECT_FALSE(manager.haveDevicesChanged());
        online.service.pads().connect(3);
        EXPECT_TRUE(manager.haveDevicesChanged());
        online.service.pads().disconnect(3);
        EXPECT_FALSE(manager.haveDevicesChanged());
        online.service.pads().disconnect(1);
        EXPECT_TRUE(manager.haveDevicesChanged());
    }
    EXPECT_EQ("ControllerPads::shutdown - ", online.service.pads().log().back());
}

TEST(InputSteamAbsent, TheAbsentServiceHasNoControllers)
{
    test::MemoryFilePackage files;
    SteamControllerManager manager;
    EXPECT_FALSE(manager.initialize(&files, nullptr, 4));
    EXPECT_EQ(0, manager.getNumberOfControllers());
    EXPECT_TRUE(files.files.empty());
}

} // namespace
} // namespace qz::sys::input::steam
