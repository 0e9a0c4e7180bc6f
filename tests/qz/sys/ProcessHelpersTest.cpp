#include "qz/sys/ProcessHelpers.h"

#include "platform/online/ScriptedOnlineService.h"
#include "platform/sys/FakeProcesses.h"
#include "platform/sys/RecordingUrlOpener.h"
#include "platform/sys/TestSupport.h"
#include "qz/sys/Platform.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

using namespace qz::sys;
using qz::platform::sys::FakeProcesses;
using qz::platform::sys::Processes;
using qz::platform::sys::ProcessEntry;
using qz::platform::online::OnlineService;
using qz::platform::online::ScriptedOnlineService;
using qz::platform::sys::RecordingUrlOpener;
using qz::platform::sys::UrlOpener;
using qz::platform::sys::test::ScopedBackEnd;
using qz::string::TemporaryHeapString;

ProgramArguments arguments(std::initializer_list<const char*> texts)
{
    ProgramArguments list;
    for (const char* text : texts) {
        list.pushBack(TemporaryHeapString(text));
    }
    return list;
}

TEST(ProcessHelpersTest, RunCommandReportsTheProgramsOwnExitStatus)
{
    const struct
    {
        const char* program;
        ProgramArguments arguments;
        bool succeeds;
    } cases[] = {
        {"/bin/sh", arguments({"-c", "exit 0"}), true},
        {"/bin/sh", arguments({"-c", "exit 10"}), false},
        // What the program prints cannot fake success.
        {"/bin/sh", arguments({"-c", "echo '******** END 0'; exit 3"}), false},
        {"/bin/sh", arguments({"-c", "kill -KILL $$"}), false},
        // Quotes, '&', '%' and blanks stay inside their argument.
        {"/bin/sh", arguments({"-c", "test \"$1\" = 'a&b c' && test \"$2\" = '\"%x%\" & exit 0'", "sh", "a&b c",
                               "\"%x%\" & exit 0"}),
         true},
        {"/nonexistent/luac", arguments({"-o", "out.lub", "in.lua"}), false},
        {"", arguments({}), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(runCommand(c.program, c.arguments), c.succeeds) << c.program;
    }
}

TEST(ProcessHelpersTest, StartProgramDoesNotWait)
{
    EXPECT_TRUE(startProgram("/bin/sh", arguments({"-c", "exit 4"})));
    EXPECT_FALSE(startProgram("/nonexistent/program", arguments({})));

    FakeProcesses processes;
    ScopedBackEnd<Processes> installed(processes);
    processes.addExit(0);
    EXPECT_TRUE(startProgram("tools/viewer", arguments({"a b", "c"})));
    const std::vector<std::vector<std::string>> expected = {{"tools/viewer", "a b", "c"}};
    EXPECT_EQ(processes.spawned(), expected);
}

TEST(ProcessHelpersTest, InstanceNumberCountsEarlierCopiesOnly)
{
    FakeProcesses processes;
    ScopedBackEnd<Processes> installed(processes);
    processes.setProcesses({
        {10, "Velan1", 100},
        {11, "velan1", 50},  // earlier; names compare without case
        {12, "Velan1", 100}, // the same start (one clock tick): the lower pid counts as earlier
        {13, "VELAN1", 150}, // later
        {14, "other", 10},
    });
    processes.setCurrentPid(10);
    EXPECT_EQ(getInstanceNumber(), 2);
    processes.setCurrentPid(12);
    EXPECT_EQ(getInstanceNumber(), 3);
    processes.setCurrentPid(11);
    EXPECT_EQ(getInstanceNumber(), 1);
    processes.setCurrentPid(13);
    EXPECT_EQ(getInstanceNumber(), 4);
    processes.setCurrentPid(99);
    EXPECT_EQ(getInstanceNumber(), 0);

    EXPECT_EQ(countProcessesNamed(), 4);
    EXPECT_EQ(countProcessesNamed("OTHER"), 1);
    EXPECT_TRUE(isSameExecutable(11, "VELAN1"));
    EXPECT_FALSE(isSameExecutable(14, "Velan1"));
    EXPECT_FALSE(isSameExecutable(99, "Velan1"));
    EXPECT_EQ(getProcessCreationTime(13), 150u);
    EXPECT_EQ(getProcessCreationTime(99), 0u);
}

TEST(ProcessHelpersTest, AddressesAndDocumentsGoToTheDesktopOpener)
{
    FakeProcesses processes;
    ScopedBackEnd<Processes> installed(processes);
    processes.addExit(0);
    processes.addExit(0);
    processes.addExit(0);

    openUrl("https://example.com/news?a=1&b=2");
    openUrl("file:///etc/passwd");
    EXPECT_TRUE(openWithShell("http://example.com"));
    EXPECT_TRUE(openWithShell("/dev/null"));
    EXPECT_FALSE(openWithShell("-nonexistent"));
    EXPECT_FALSE(isSteamWindowOpen());

    const std::vector<std::vector<std::string>> expected = {
        {"xdg-open", "https://example.com/news?a=1&b=2"},
        {"xdg-open", "http://example.com"},
        {"xdg-open", "/dev/null"},
    };
    EXPECT_EQ(processes.spawned(), expected);
}

TEST(ProcessHelpersTest, WebPagesOpenInTheSteamOverlayWhileSteamIsActiveAndTheOverlayOn)
{
    RecordingUrlOpener browser;
    ScopedBackEnd<UrlOpener> installedBrowser(browser);
    ScriptedOnlineService service;
    ScopedBackEnd<OnlineService> installed(service);

    // Before Steam is started the overlay is not asked.
    openUrl("https://example.com/a");
    ASSERT_TRUE(startSteam());
    ASSERT_TRUE(isSteamActive());
    openUrl("https://example.com/b");
    openUrl("file:///etc/passwd");
    service.overlayScript().setEnabled(false);
    openUrl("https://example.com/c");
    service.overlayScript().setEnabled(true);
    service.setOverlayAvailable(false);
    openUrl("https://example.com/d");
    stopSteam();

    EXPECT_EQ(service.overlayScript().log(), std::vector<std::string>{"Overlay::openWebPage - https://example.com/b"});
    const std::vector<std::string> opened = {
        "UrlOpener::open - https://example.com/a",
        "UrlOpener::open - file:///etc/passwd",
        "UrlOpener::open - https://example.com/c",
        "UrlOpener::open - https://example.com/d",
    };
    EXPECT_EQ(browser.log(), opened);
}

TEST(ProcessHelpersTest, SteamWindowQueryAsksTheOnlineService)
{
    ScriptedOnlineService service;
    ScopedBackEnd<OnlineService> installed(service);
    EXPECT_FALSE(isSteamWindowOpen());
    service.setClientWindowOpen(true);
    EXPECT_TRUE(isSteamWindowOpen());
}

} // namespace
