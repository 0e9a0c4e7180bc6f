#include "platform/sys/PosixProcesses.h"

#include "qz/sys/file/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

using qz::platform::sys::Child;
using qz::platform::sys::ChildOutput;
using qz::platform::sys::ExitStatus;
using qz::platform::sys::PosixProcesses;
using qz::platform::sys::ProcessEntry;

TEST(PosixProcessesTest, SpawnPassesArgumentsUnchangedAndReturnsTheChildsStatus)
{
    PosixProcesses processes;
    // The child is a shell, but the engine never builds a command line: "a&b c" is one
    // argument and reaches the child as it is.
    std::unique_ptr<Child> child =
        processes.spawn({"/bin/sh", "-c", "printf %s \"$1\"; exit 7", "sh", "a&b c"}, ChildOutput::Capture);
    ASSERT_NE(child, nullptr);
    const ExitStatus status = child->wait();
    EXPECT_TRUE(status.exited);
    EXPECT_EQ(status.code, 7);
    EXPECT_FALSE(status.succeeded());
    EXPECT_EQ(child->output(), "a&b c");

    child = processes.spawn({"echo", "a&b c", "%PATH%", "$(id)"}, ChildOutput::Capture);
    ASSERT_NE(child, nullptr);
    EXPECT_TRUE(child->wait().succeeded());
    EXPECT_EQ(child->output(), "a&b c %PATH% $(id)\n");
}

TEST(PosixProcessesTest, SpawnInStartsTheProgramInTheFolder)
{
    PosixProcesses processes;
    qz::test::ScratchFolder scratch;
    const std::string folder = std::filesystem::canonical(scratch.path()).string();
    scratch.write("tool.sh", "#!/bin/sh\npwd\n");
    std::filesystem::permissions(scratch.path("tool.sh"), std::filesystem::perms::owner_all);

    // A relative program path is found from the folder the child starts in.
    std::unique_ptr<Child> child = processes.spawnIn(folder.c_str(), {"./tool.sh"}, ChildOutput::Capture);
    ASSERT_NE(child, nullptr);
    EXPECT_TRUE(child->wait().succeeded());
    EXPECT_EQ(child->output(), folder + "\n");

    EXPECT_EQ(processes.spawnIn(scratch.path("missing").c_str(), {"pwd"}, ChildOutput::Discard), nullptr);
}

TEST(PosixProcessesTest, SpawnFailsForProgramsThatCannotStart)
{
    PosixProcesses processes;
    EXPECT_EQ(processes.spawn({"/nonexistent/program"}, ChildOutput::Discard), nullptr);
    EXPECT_EQ(processes.spawn({}, ChildOutput::Discard), nullptr);
    EXPECT_EQ(processes.spawn({"/bin/echo", std::string("cut\0off", 7)}, ChildOutput::Discard), nullptr);
}

TEST(PosixProcessesTest, ChildGetsNoEngineFilesAndDefaultSignals)
{
    PosixProcesses processes;
    const int inherited = open("/dev/null", O_RDONLY); // deliberately without O_CLOEXEC
    ASSERT_GE(inherited, 3);
    std::unique_ptr<Child> child =
        processes.spawn({"/bin/sh", "-c", "test -e /proc/self/fd/$1", "sh", std::to_string(inherited)},
                        ChildOutput::Discard);
    close(inherited);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->wait().code, 1);

    // The engine ignores SIGPIPE for its sockets; a child must not inherit that.
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction previous = {};
    sigaction(SIGPIPE, &ignore, &previous);
    child = processes.spawn({"/bin/sh", "-c", "kill -PIPE $$; exit 0"}, ChildOutput::Discard);
    sigaction(SIGPIPE, &previous, nullptr);
    ASSERT_NE(child, nullptr);
    const ExitStatus status = child->wait();
    EXPECT_FALSE(status.exited);
    EXPECT_EQ(status.signal, SIGPIPE);
}

TEST(PosixProcessesTest, CapturedOutputIsBoundedAndDrained)
{
    PosixProcesses processes;
    std::unique_ptr<Child> child = processes.spawn({"head", "-c", "3000000", "/dev/zero"}, ChildOutput::Capture);
    ASSERT_NE(child, nullptr);
    EXPECT_TRUE(child->wait().succeeded());
    EXPECT_EQ(child->output().size(), Child::maxCapturedOutput);
}

TEST(PosixProcessesTest, TerminateEndsTheChild)
{
    PosixProcesses processes;
    std::unique_ptr<Child> child = processes.spawn({"sleep", "30"}, ChildOutput::Discard);
    ASSERT_NE(child, nullptr);
    child->terminate();
    const ExitStatus status = child->wait();
    EXPECT_FALSE(status.exited);
    EXPECT_EQ(status.signal, SIGKILL);
}

TEST(PosixProcessesTest, ListShowsThisProcess)
{
    PosixProcesses processes;
    ProcessEntry self;
    ASSERT_TRUE(processes.describe(processes.currentPid(), self));
    EXPECT_EQ(self.exeName, "qztests");
    // Started after 2020 (in 100 ns units since 1601) and not in the future.
    EXPECT_GT(self.startTime, 132223104000000000ull);
    bool listed = false;
    for (const ProcessEntry& entry : processes.list()) {
        listed = listed || (entry.pid == self.pid && entry.exeName == self.exeName && entry.startTime == self.startTime);
    }
    EXPECT_TRUE(listed);
    EXPECT_GE(processes.instanceNumber(), 1);
    EXPECT_FALSE(processes.describe(-1, self));
}

TEST(PosixProcessesTest, InstanceNumbersCountEarlierCopiesOfTheSameProgram)
{
    // A copy of sleep under a name no other process has, so that other runs cannot disturb the counts.
    const std::string program =
        testing::TempDir() + "qzinstance_" + std::to_string(getpid());
    std::filesystem::copy_file("/bin/sleep", program, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    const std::string name = program.substr(program.rfind('/') + 1);

    PosixProcesses processes;
    std::vector<std::unique_ptr<Child>> copies;
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            // Start times are kept in clock ticks (10 ms); let one pass between copies.
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
        }
        copies.push_back(processes.spawn({program, "30"}, ChildOutput::Discard));
        ASSERT_NE(copies.back(), nullptr);
    }

    EXPECT_EQ(processes.countNamed(name.c_str()), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(processes.instanceNumberOf(copies[i]->pid()), i + 1);
    }
    for (std::unique_ptr<Child>& copy : copies) {
        copy->terminate();
        copy->wait();
    }
    EXPECT_EQ(processes.countNamed(name.c_str()), 0);
    std::filesystem::remove(program);
}

TEST(PosixProcessesTest, CopiesStartedAtOnceGetDifferentInstanceNumbers)
{
    const std::string program = testing::TempDir() + "qzsametick_" + std::to_string(getpid());
    std::filesystem::copy_file("/bin/sleep", program, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);

    PosixProcesses processes;
    std::vector<std::unique_ptr<Child>> copies;
    for (int i = 0; i < 4; ++i) {
        copies.push_back(processes.spawn({program, "30"}, ChildOutput::Discard));
        ASSERT_NE(copies.back(), nullptr);
    }
    std::vector<int> numbers;
    for (const std::unique_ptr<Child>& copy : copies) {
        numbers.push_back(processes.instanceNumberOf(copy->pid()));
    }
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 4}));
    for (std::unique_ptr<Child>& copy : copies) {
        copy->terminate();
        copy->wait();
    }
    std::filesystem::remove(program);
}

} // namespace
