#include "qz/sys/FatalDataError.h"

#include "platform/sys/SdlDialogs.h"
#include "qz/sys/GameWindow.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

using qz::platform::sys::Dialogs;
using qz::platform::sys::SdlDialogs;

int window = 0;

[[noreturn]] void reportCorruptedData()
{
    // No display: the message goes to standard error, which the test reads.
    static SdlDialogs dialogs([](const char*) -> const char* { return nullptr; }, stderr);
    Dialogs::install(&dialogs);
    qz::sys::setGameWindow(&window, [](void*) {
        std::fprintf(stderr, "window closed, %s\n", qz::sys::getGameWindow() == nullptr ? "forgotten" : "still set");
    });
    qz::sys::showFatalDataError("data/level.pak");
}

TEST(FatalDataErrorTest, ClosesTheWindowTellsThePlayerAndFails)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(reportCorruptedData(), testing::ExitedWithCode(qz::sys::fatalDataErrorExitCode),
                "window closed, forgotten\nFatal error: Data in data/level\\.pak is corrupted\\. Reinstall the game\\.");
    EXPECT_NE(qz::sys::fatalDataErrorExitCode, 0);
}

} // namespace
