#include "qz/sys/Platform.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using namespace qz::sys;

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
    EXPECT_TRUE(startSteam());
    EXPECT_FALSE(isSteamActive());
    stopPlatform();
    EXPECT_FALSE(isSteamActive());
}

} // namespace
