#include "platform/crash/FaultGuard.h"

#include "platform/crash/ForkedChild.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <functional>
#include <pthread.h>
#include <string>
#include <unistd.h>

namespace {

namespace crash = qz::platform::crash;
using crash::test::ChildEnd;
using crash::test::readFile;
using crash::test::runInChild;
using crash::test::TempFolder;

// The children's callbacks are plain functions: they find their file and the faulting
// thread here (each child has its own copy).
std::string reportPath;
pthread_t faultingThread;
bool faultAgainInReport = false;

void appendLine(const char* text)
{
    if (std::FILE* file = std::fopen(reportPath.c_str(), "a")) {
        std::fputs(text, file);
        std::fclose(file);
    }
}

void recordFault(const crash::FaultRecord& record)
{
    char line[256];
    std::snprintf(line, sizeof(line), "code=0x%x signal=%d reportThread=%d stackStartsAtFault=%d data=%s\n",
                  record.code, record.signalNumber, pthread_equal(pthread_self(), faultingThread) ? 0 : 1,
                  record.stackCount > 0 && record.stack[0] == record.address ? 1 : 0,
                  record.dataAddress == nullptr ? "null" : "set");
    appendLine(line);
    if (faultAgainInReport) {
        crash::test::dereferenceNull();
    }
}

void recordAbort()
{
    appendLine(pthread_equal(pthread_self(), faultingThread) ? "abort on aborting thread\n" : "abort elsewhere\n");
}

class FaultGuardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        reportPath = folder_.file("report.txt");
        faultAgainInReport = false;
    }

    /// Installs the guard in a child and makes the fault there.
    ChildEnd crashInChild(const std::function<void()>& fault, int exitCode)
    {
        return runInChild([&] {
            faultingThread = pthread_self();
            crash::FaultGuard::setExitCode(exitCode);
            if (!crash::FaultGuard::install(&recordFault)) {
                _exit(3);
            }
            fault();
        });
    }

    TempFolder folder_;
};

TEST_F(FaultGuardTest, EachFaultIsReportedWithItsCodeOnTheReportThread)
{
    struct Case
    {
        const char* name;
        std::function<void(const std::string&)> fault;
        int signalNumber;
        unsigned code;
        const char* data;
        bool stackStartsAtFault;
    };
    const Case cases[] = {
        {"null pointer", [](const std::string&) { crash::test::dereferenceNull(); }, SIGSEGV, 0xC0000005, "null", true},
        {"stack overflow", [](const std::string&) { crash::test::overflowStack(); }, SIGSEGV, 0xC00000FD, "set", true},
        {"bus error", [](const std::string& folder) { crash::test::readPastMappedFile(folder); }, SIGBUS, 0xC0000005,
         "set", true},
        {"division by zero", [](const std::string&) { crash::test::divideByZero(); }, SIGFPE, 0xC0000094, "null", true},
        {"illegal instruction", [](const std::string&) { crash::test::executeIllegalInstruction(); }, SIGILL,
         0xC000001D, "null", true},
        // A sent signal has no data address; its stack starts in the sending call.
        {"raiseFault", [](const std::string&) { crash::raiseFault(); }, SIGSEGV, 0xC0000005, "null", true},
    };
    for (const Case& c : cases) {
        std::remove(reportPath.c_str());
        const std::string folder = folder_.path();
        const ChildEnd end = crashInChild([&] { c.fault(folder); }, 77);
        ASSERT_TRUE(end.finished) << c.name;
        EXPECT_TRUE(end.exited && end.exitCode == 77) << c.name << " exit " << end.exitCode << " signal "
                                                       << end.signalNumber;
        char expected[256];
        std::snprintf(expected, sizeof(expected),
                      "code=0x%x signal=%d reportThread=1 stackStartsAtFault=%d data=%s\n", c.code, c.signalNumber,
                      c.stackStartsAtFault ? 1 : 0, c.data);
        EXPECT_EQ(readFile(reportPath), expected) << c.name;
    }
}

TEST_F(FaultGuardTest, WithoutExitCodeTheFaultEndsTheProcessAfterTheReport)
{
    const ChildEnd end = crashInChild([] { crash::test::dereferenceNull(); }, -1);
    EXPECT_TRUE(crash::test::diedOfFault(end, SIGSEGV)) << end.exitCode << " " << end.signalNumber;
    EXPECT_EQ(readFile(reportPath), "code=0xc0000005 signal=11 reportThread=1 stackStartsAtFault=1 data=null\n");
}

TEST_F(FaultGuardTest, FaultDuringTheReportIsNotReportedAgain)
{
    faultAgainInReport = true;
    for (int exitCode : {77, -1}) {
        std::remove(reportPath.c_str());
        const ChildEnd end = crashInChild([] { crash::test::divideByZero(); }, exitCode);
        if (exitCode >= 0) {
            EXPECT_TRUE(end.exited && end.exitCode == exitCode) << end.exitCode << " " << end.signalNumber;
        } else {
            // The second fault, on the report thread, takes the default way out.
            EXPECT_TRUE(crash::test::diedOfFault(end, SIGSEGV)) << end.exitCode << " " << end.signalNumber;
        }
        EXPECT_EQ(readFile(reportPath), "code=0xc0000094 signal=8 reportThread=1 stackStartsAtFault=1 data=null\n");
    }
}

TEST_F(FaultGuardTest, AbortHandlerRunsOnTheAbortingThreadThenTheProcessEnds)
{
    const ChildEnd end = runInChild([] {
        faultingThread = pthread_self();
        if (!crash::FaultGuard::installAbortHandler(&recordAbort)) {
            _exit(3);
        }
        std::abort();
    });
    EXPECT_TRUE(end.finished && !end.exited && end.signalNumber == SIGABRT) << end.exitCode;
    EXPECT_EQ(readFile(reportPath), "abort on aborting thread\n");
}

TEST_F(FaultGuardTest, ReportThatNeverEndsStillEndsTheProcessWithinTheTimeLimit)
{
    const ChildEnd end = runInChild(
        [] {
            crash::FaultGuard::setExitCode(77);
            crash::FaultGuard::setReportTimeLimit(100);
            if (!crash::FaultGuard::install([](const crash::FaultRecord&) { pause(); })) {
                _exit(3);
            }
            crash::test::dereferenceNull();
        },
        5000);
    EXPECT_TRUE(end.exited && end.exitCode == 77) << end.finished << " " << end.exitCode << " " << end.signalNumber;
}

TEST_F(FaultGuardTest, InstallingTwiceKeepsTheFirstInstallation)
{
    const ChildEnd end = runInChild([] {
        const bool first = crash::FaultGuard::install(&recordFault);
        const bool second = crash::FaultGuard::install(nullptr);
        _exit(first && second && crash::FaultGuard::isInstalled() ? 0 : 1);
    });
    EXPECT_TRUE(end.exited && end.exitCode == 0);
}

} // namespace
