#include "qz/sys/Platform.h"

#include "platform/online/ScriptedOnlineService.h"
#include "platform/sys/RecordingDialogs.h"
#include "platform/sys/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace qz::sys;
using qz::platform::online::OnlineService;
using qz::platform::online::ScriptedOnlineService;
using qz::platform::sys::DialogIcon;
using qz::platform::sys::Dialogs;
using qz::platform::sys::RecordingDialogs;
using qz::platform::sys::test::ScopedBackEnd;

int installerCalls = 0;

/// Runs platform start-up with recording installers and exits with the installers' bits,
/// or 100 when start-up failed or Steam came up.
[[noreturn]] void startAndExit(bool minidumpDisabled)
{
    installerCalls = 0;
    setCrashHandlerInstallers({[] { installerCalls |= 1; }, [] { installerCalls |= 2; }});
    setMinidumpDisabled(minidumpDisabled);
    const bool started = startPlatform();
    std::_Exit(started && !isSteamActive() ? installerCalls : 100);
}

// Start-up installs process-wide handlers, so it runs in a child process.
TEST(PlatformTest, StartInstallsCrashHandlingAndRunsWithoutSteam)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(startAndExit(false), testing::ExitedWithCode(3), "");
    // "disableMinidump": no fault handlers, the abort handler all the same.
    EXPECT_EXIT(startAndExit(true), testing::ExitedWithCode(2), "");
}

TEST(PlatformTest, SteamStaysInactiveWithoutItsClient)
{
    RecordingDialogs dialogs;
    ScopedBackEnd<Dialogs> installedDialogs(dialogs);
    // The program's own service: there is no client.
    const std::unique_ptr<OnlineService> absent = qz::platform::online::createAbsentOnlineService();
    ScopedBackEnd<OnlineService> installed(*absent);
    EXPECT_TRUE(startSteam());
    EXPECT_FALSE(isSteamActive());
    stopPlatform();
    EXPECT_FALSE(isSteamActive());
    EXPECT_TRUE(dialogs.shown().empty()) << "a missing client is not worth a message";
}

TEST(PlatformTest, SteamIsActiveOnlyForALoggedOnUser)
{
    struct Case
    {
        const char* name;
        bool starts;
        bool loggedOn;
        std::uint64_t userId;
        bool active;
        bool message;
    };
    const Case cases[] = {
        {"logged on", true, true, 76561197960265729ull, true, false},
        {"client without a user", true, false, 0, false, true},
        {"user without a valid id", true, true, 0, false, true},
        {"client that does not start", false, true, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingDialogs dialogs;
        ScopedBackEnd<Dialogs> installedDialogs(dialogs);
        ScriptedOnlineService service;
        ScopedBackEnd<OnlineService> installed(service);
        service.setInitResult(c.starts);
        service.setUserLoggedOn(c.loggedOn);
        service.setUserId(c.userId);

        EXPECT_TRUE(startSteam());
        EXPECT_EQ(isSteamActive(), c.active);
        std::vector<std::string> expected = {"OnlineService::init - "};
        if (c.message) {
            const std::vector<RecordingDialogs::Shown> shown = dialogs.shown();
            EXPECT_EQ(shown.size(), 1u);
            for (const RecordingDialogs::Shown& box : shown) {
                EXPECT_EQ(box.text, "Steam user is not logged in. Steam features will be disabled.");
                EXPECT_EQ(box.caption, "SteamAPI error");
                EXPECT_EQ(box.icon, DialogIcon::Error);
            }
            expected.push_back("OnlineService::shutdown - ");
        } else {
            EXPECT_TRUE(dialogs.shown().empty());
        }
        EXPECT_EQ(service.log(), expected);

        // Shut-down ends only a client that was left running.
        stopPlatform();
        EXPECT_FALSE(isSteamActive());
        if (c.active) {
            expected.push_back("OnlineService::shutdown - ");
        }
        EXPECT_EQ(service.log(), expected);
    }
}

} // namespace
