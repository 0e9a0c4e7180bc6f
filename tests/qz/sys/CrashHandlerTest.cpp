#include "qz/sys/CrashHandler.h"

#include "platform/crash/FaultRecord.h"
#include "platform/crash/ForkedChild.h"
#include "platform/crash/PosixProvider.h"
#include "platform/crash/ScriptedProvider.h"
#include "platform/sys/Dialogs.h"
#include "platform/sys/RecordingDialogs.h"
#include "qz/lang/AssertionLog.h"
#include "qz/sys/GameWindow.h"
#include "qz/sys/Platform.h"
#include "qz/sys/thread/IThreadEntry.h"
#include "qz/sys/thread/Thread.h"
#include "qz/task/ISchedulerTask.h"
#include "qz/task/Scheduler.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

// Outside the anonymous namespace, so that the compiler cannot see every derived class and
// replace the pure virtual call.
namespace qz::sys::test {

/// Calls its pure virtual function while it is being constructed.
struct CallsPureVirtualInConstructor
{
    CallsPureVirtualInConstructor() { callHook(); }
    virtual ~CallsPureVirtualInConstructor() = default;
    virtual void hook() = 0;
    __attribute__((noinline)) void callHook() { hook(); }
};

struct ConcreteHook : CallsPureVirtualInConstructor
{
    void hook() override {}
};

} // namespace qz::sys::test

namespace {

namespace crash = qz::platform::crash;
namespace sys = qz::platform::sys;
using crash::test::ChildEnd;
using crash::test::readFile;
using crash::test::runInChild;
using crash::test::TempFolder;

const char* const program = "/opt/velan/Velan1";
constexpr std::uintptr_t programBase = 0x400000;
constexpr std::uintptr_t libraryBase = 0x7f0000000000;

crash::FaultRecord makeRecord(std::uintptr_t address, const std::vector<std::uintptr_t>& stack)
{
    crash::FaultRecord record;
    record.code = crash::codeAccessViolation;
    record.signalNumber = SIGSEGV;
    record.address = reinterpret_cast<const void*>(address);
    for (std::uintptr_t frame : stack) {
        record.stack[record.stackCount++] = reinterpret_cast<void*>(frame);
    }
    return record;
}

/// "Velan1_", the hash in lower-case hexadecimal digits, ".dmp".
bool isDumpName(const std::string& name)
{
    const std::string prefix = "Velan1_";
    const std::string suffix = ".dmp";
    if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) || !name.ends_with(suffix)) {
        return false;
    }
    const std::string hash = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    return hash.find_first_not_of("0123456789abcdef") == std::string::npos;
}

std::vector<std::string> filesIn(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

/// Report building against the scripted platform: no process is harmed.
class CrashReportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        savedLogName_ = qz::lang::getAssertLogFileName();
        qz::lang::setAssertLogFileName(assertLog().c_str());
        platform_.setProgramPath(program);
        platform_.addModule(program, programBase, 0x100000);
        platform_.addModule("/usr/lib/libqzengine.so", libraryBase, 0x1000000);
        crash::setProvider(&platform_);
        sys::Dialogs::install(&dialogs_);
        qz::sys::setCrashLogAsserts(false);
    }

    void TearDown() override
    {
        qz::sys::setCrashLogAsserts(false);
        sys::Dialogs::install(nullptr);
        crash::setProvider(nullptr);
        qz::lang::setAssertLogFileName(savedLogName_.c_str());
    }

    std::string assertLog() const { return folder_.file("assert.log"); }

    /// The one report shown, or "" when none or several were.
    std::string shownReport() const
    {
        const auto shown = dialogs_.shown();
        if (shown.size() != 1 || shown[0].caption != "Unhandled exception" || shown[0].icon != sys::DialogIcon::Error) {
            return "";
        }
        return shown[0].text;
    }

    /// Lets the dump library load and puts the program into the temporary folder.
    void loadDumpLibrary(bool withLogFolder)
    {
        platform_.scriptedDumpWriter().setLibrary(crash::DumpWriter::Library::Loaded);
        platform_.setProgramPath(folder_.file("Velan1"));
        if (withLogFolder) {
            mkdir(folder_.file("log").c_str(), 0700);
        }
    }

    TempFolder folder_;
    crash::ScriptedProvider platform_;
    sys::RecordingDialogs dialogs_;
    std::string savedLogName_;
};

TEST_F(CrashReportTest, ReportNamesCodeAddressModuleAndRelatedModules)
{
    const auto record = makeRecord(programBase + 0x123, {programBase + 0x123, libraryBase + 0x1000, programBase + 0x200,
                                                         0x12, libraryBase + 0x2000});
    EXPECT_EQ(qz::sys::handleUnhandledException(record), 0);
    // Without the dump library the report stops there: no dump, no "Press CTRL+C" line.
    EXPECT_EQ(shownReport(), "Exception code: 0xc0000005\n"
                             "Address: 0x0000000000400123 in Velan1:0000000000400000\n"
                             "Related modules: Velan1 libqzengine.so\n"
                             "Cannot create minidump: Failed to load DbgHelp.dll");
    EXPECT_FALSE(std::filesystem::exists(assertLog()));
}

TEST_F(CrashReportTest, AddressOutsideModulesAndEmptyStackLeaveTheirPartsOut)
{
    auto record = makeRecord(0x10, {});
    record.code = crash::codeIntegerDivideByZero;
    qz::sys::handleUnhandledException(record);
    EXPECT_EQ(shownReport(), "Exception code: 0xc0000094\n"
                             "Address: 0x0000000000000010\n"
                             "Cannot create minidump: Failed to load DbgHelp.dll");
}

TEST_F(CrashReportTest, UnattendedReportGoesToTheAssertLogOnly)
{
    qz::sys::setCrashLogAsserts(true);
    qz::sys::handleUnhandledException(makeRecord(programBase + 0x10, {programBase + 0x10}));
    EXPECT_TRUE(dialogs_.shown().empty());
    EXPECT_EQ(readFile(assertLog()), "Exception code: 0xc0000005\n"
                                     "Address: 0x0000000000400010 in Velan1:0000000000400000\n"
                                     "Related modules: Velan1\n"
                                     "Cannot create minidump: Failed to load DbgHelp.dll\n");
}

TEST_F(CrashReportTest, DumpLibraryWithoutItsFunctionIsReported)
{
    platform_.scriptedDumpWriter().setLibrary(crash::DumpWriter::Library::EntryMissing);
    qz::sys::handleUnhandledException(makeRecord(0x10, {}));
    EXPECT_EQ(shownReport(), "Exception code: 0xc0000005\n"
                             "Address: 0x0000000000000010\n"
                             "Cannot create minidump: Failed to load MiniDumpWriteDump");
}

TEST_F(CrashReportTest, DumpGoesToTheLogFolderNamedAfterTheFaultingStack)
{
    loadDumpLibrary(true);
    qz::sys::handleUnhandledException(makeRecord(0x10, {0x1000, 0x2000}));
    const std::string report = shownReport();
    const std::string beforeDump = "Exception code: 0xc0000005\nAddress: 0x0000000000000010\n";
    const std::string prefix = beforeDump + "Minidump:\n" + folder_.file("log/");
    const std::string suffix = "\nPress CTRL+C to copy this message";
    ASSERT_TRUE(report.starts_with(prefix) && report.ends_with(suffix)) << report;
    const std::string name = report.substr(prefix.size(), report.size() - prefix.size() - suffix.size());
    EXPECT_TRUE(isDumpName(name)) << name;
    // The dump carries the report as it stood when the dump was written.
    EXPECT_EQ(readFile(folder_.file("log/" + name)), beforeDump);

    // Another stack gives another dump; the same stack again overwrites its dump.
    qz::sys::handleUnhandledException(makeRecord(0x10, {0x1000, 0x3000}));
    qz::sys::handleUnhandledException(makeRecord(0x20, {0x1000, 0x2000}));
    EXPECT_EQ(filesIn(folder_.file("log")).size(), 2u);
    // No stack at all hashes to 0.
    qz::sys::handleUnhandledException(makeRecord(0x10, {}));
    EXPECT_TRUE(std::filesystem::exists(folder_.file("log/Velan1_0.dmp")));
}

TEST_F(CrashReportTest, DumpFallsBackBesideTheProgramThenReportsTheFailure)
{
    loadDumpLibrary(false);
    qz::sys::handleUnhandledException(makeRecord(0x10, {}));
    EXPECT_EQ(shownReport(), "Exception code: 0xc0000005\n"
                             "Address: 0x0000000000000010\n"
                             "Minidump:\n" + folder_.file("Velan1_0.dmp") + "\nPress CTRL+C to copy this message");

    platform_.setProgramPath(folder_.file("missing/Velan1"));
    qz::sys::setCrashLogAsserts(true);
    qz::sys::handleUnhandledException(makeRecord(0x10, {}));
    EXPECT_EQ(dialogs_.shown().size(), 1u);
    EXPECT_EQ(readFile(assertLog()), "Exception code: 0xc0000005\n"
                                     "Address: 0x0000000000000010\n"
                                     "Cannot create minidump: Failed open file\n" +
                                         folder_.file("missing/Velan1_0.dmp") + "\n");
}

TEST_F(CrashReportTest, FailedDumpWriteReportsTheErrorCode)
{
    loadDumpLibrary(true);
    platform_.scriptedDumpWriter().failWrites(0x5);
    qz::sys::handleUnhandledException(makeRecord(0x10, {}));
    EXPECT_EQ(shownReport(), "Exception code: 0xc0000005\n"
                             "Address: 0x0000000000000010\n"
                             "Cannot create minidump: MinidumpWriteDump failed with code 0x5\n"
                             "Press CTRL+C to copy this message");
}

int windowsClosed = 0;

TEST_F(CrashReportTest, InstalledHandlerClosesTheGameWindowThenReports)
{
    // The unattended mode reaches the handler whether it is set before or after installation.
    qz::sys::setCrashLogAsserts(true);
    ASSERT_TRUE(qz::sys::installFaultHandlers());
    ASSERT_TRUE(qz::sys::installAbortHandler());
    qz::sys::setCrashLogAsserts(false);
    const std::vector<std::string> log = platform_.log();
    const std::vector<std::string> expectedLog = {
        "ScriptedProvider::setExitCodeAfterFault - 236",
        "ScriptedProvider::installFaultHandler - ok",
        "ScriptedProvider::installAbortHandler - ok",
        "ScriptedProvider::setExitCodeAfterFault - -1",
    };
    // The last calls: a handler installed by an earlier test has already been told more.
    ASSERT_GE(log.size(), expectedLog.size());
    EXPECT_EQ(std::vector<std::string>(log.end() - static_cast<std::ptrdiff_t>(expectedLog.size()), log.end()),
              expectedLog);

    static int window = 0;
    windowsClosed = 0;
    qz::sys::setGameWindow(&window, [](void*) { ++windowsClosed; });
    platform_.setStack({reinterpret_cast<void*>(libraryBase + 8)});
    qz::sys::forceCrash();
    EXPECT_EQ(windowsClosed, 1);
    EXPECT_EQ(qz::sys::getGameWindow(), nullptr);
    EXPECT_EQ(shownReport(), "Exception code: 0xc0000005\n"
                             "Address: 0x0000000000000000\n"
                             "Related modules: libqzengine.so\n"
                             "Cannot create minidump: Failed to load DbgHelp.dll");
}

TEST_F(CrashReportTest, AbortHandlerAppendsAbortTriggeredAndTheStackTrace)
{
    ASSERT_TRUE(qz::sys::installAbortHandler());
    ASSERT_TRUE(platform_.injectAbort());
    EXPECT_EQ(readFile(assertLog()).rfind("Abort triggered\nStack trace:\n", 0), 0u);
}

TEST_F(CrashReportTest, ModuleOfAddressGivesFileNameAndBase)
{
    char name[64];
    const void* base = nullptr;
    ASSERT_TRUE(qz::sys::getModuleOfAddress(reinterpret_cast<const void*>(libraryBase + 5), name, sizeof(name), base));
    EXPECT_STREQ(name, "libqzengine.so");
    EXPECT_EQ(base, reinterpret_cast<const void*>(libraryBase));

    char shortName[4];
    ASSERT_TRUE(
        qz::sys::getModuleOfAddress(reinterpret_cast<const void*>(programBase), shortName, sizeof(shortName), base));
    EXPECT_STREQ(shortName, "Vel");
    EXPECT_FALSE(qz::sys::getModuleOfAddress(reinterpret_cast<const void*>(0x10), name, sizeof(name), base));
}

TEST_F(CrashReportTest, StackHashFollowsTheStack)
{
    EXPECT_EQ(qz::sys::captureStackHash(), 0u);
    platform_.setStack({nullptr, nullptr, reinterpret_cast<void*>(0x1000), reinterpret_cast<void*>(0x2000)});
    const std::uint32_t first = qz::sys::captureStackHash();
    platform_.setStack({nullptr, nullptr, reinterpret_cast<void*>(0x1000), reinterpret_cast<void*>(0x3000)});
    EXPECT_NE(qz::sys::captureStackHash(), first);
    EXPECT_NE(first, 0u);
}

// Real faults, in forked children: the report thread, the assertion log and the exit code.

/// Shows reports by writing them to a file; may fault while doing so.
class FileDialogs : public sys::Dialogs
{
public:
    FileDialogs(std::string path, bool faultAfterShowing)
        : path_(std::move(path)), faultAfterShowing_(faultAfterShowing)
    {
    }

    void show(const char* text, const char* caption, sys::DialogIcon) override
    {
        if (std::FILE* file = std::fopen(path_.c_str(), "a")) {
            std::fprintf(file, "%s\n%s\n", caption, text);
            std::fclose(file);
        }
        if (faultAfterShowing_) {
            crash::test::dereferenceNull();
        }
    }

private:
    std::string path_;
    bool faultAfterShowing_;
};

/// The real platform, with the program in a temporary folder and a dump library that
/// writes the report into the dump file.
class TempProgramProvider : public crash::PosixProvider
{
public:
    explicit TempProgramProvider(std::string programPath) : programPath_(std::move(programPath))
    {
        dumps_.setLibrary(crash::DumpWriter::Library::Loaded);
    }
    crash::DumpWriter& dumpWriter() override { return dumps_; }
    std::string programPath() override { return programPath_; }

private:
    std::string programPath_;
    crash::ScriptedDumpWriter dumps_;
};

class CrashHandlerForkTest : public ::testing::Test
{
protected:
    std::string assertLog() const { return folder_.file("assert.log"); }

    /// In the child: the assertion log in the temporary folder and the crash mode. Platform
    /// start-up then installs crash handling as the program does.
    void prepareChild(bool logAsserts) const
    {
        qz::lang::setAssertLogFileName(assertLog().c_str());
        qz::sys::setCrashLogAsserts(logAsserts);
    }

    TempFolder folder_;
};

TEST_F(CrashHandlerForkTest, NullDereferenceUnderLogAssertsIsLoggedAndExits236)
{
    const ChildEnd end = runInChild([this] {
        prepareChild(true);
        qz::sys::startPlatform();
        crash::test::dereferenceNull();
    });
    EXPECT_TRUE(end.exited && end.exitCode == 236) << end.exitCode << " " << end.signalNumber;
    const std::string log = readFile(assertLog());
    EXPECT_EQ(log.rfind("Exception code: 0xc0000005\nAddress: 0x", 0), 0u) << log;
    EXPECT_NE(log.find("Related modules: qztests"), std::string::npos) << log;
    EXPECT_TRUE(log.ends_with("\nCannot create minidump: Failed to load DbgHelp.dll\n")) << log;
}

TEST_F(CrashHandlerForkTest, AbortAppendsAbortTriggeredAndTheStackTrace)
{
    const ChildEnd end = runInChild([this] {
        prepareChild(true);
        qz::sys::startPlatform();
        std::abort();
    });
    // Unattended, an abort ends the process as a fault does.
    EXPECT_TRUE(end.exited && end.exitCode == 236) << end.exitCode << " " << end.signalNumber;
    const std::string log = readFile(assertLog());
    EXPECT_EQ(log.rfind("Abort triggered\nStack trace:\n", 0), 0u) << log;
    EXPECT_GT(log.size(), std::string("Abort triggered\nStack trace:\n").size());
}

TEST_F(CrashHandlerForkTest, AttendedReportIsShownAndTheProcessEndsByTheFault)
{
    const std::string shown = folder_.file("shown.txt");
    const ChildEnd end = runInChild([&] {
        prepareChild(false);
        static FileDialogs dialogs(shown, false);
        sys::Dialogs::install(&dialogs);
        qz::sys::startPlatform();
        crash::test::dereferenceNull();
    });
    EXPECT_TRUE(crash::test::diedOfFault(end, SIGSEGV)) << end.exitCode << " " << end.signalNumber;
    const std::string text = readFile(shown);
    EXPECT_EQ(text.rfind("Unhandled exception\nException code: 0xc0000005\n", 0), 0u) << text;
    EXPECT_TRUE(text.ends_with("Cannot create minidump: Failed to load DbgHelp.dll\n")) << text;
    EXPECT_FALSE(std::filesystem::exists(assertLog()));
}

TEST_F(CrashHandlerForkTest, FaultWhileShowingTheReportIsNotReportedAgain)
{
    const std::string shown = folder_.file("shown.txt");
    const ChildEnd end = runInChild([&] {
        prepareChild(false);
        static FileDialogs dialogs(shown, true);
        sys::Dialogs::install(&dialogs);
        qz::sys::startPlatform();
        crash::test::divideByZero();
    });
    EXPECT_TRUE(crash::test::diedOfFault(end, SIGSEGV)) << end.exitCode << " " << end.signalNumber;
    const std::string text = readFile(shown);
    EXPECT_EQ(text.rfind("Unhandled exception\nException code: 0xc0000094\n", 0), 0u) << text;
    EXPECT_EQ(text.find("Exception code", text.find("Exception code") + 1), std::string::npos) << text;
}

TEST_F(CrashHandlerForkTest, DisableMinidumpInstallsOnlyTheAbortHandler)
{
    const auto startDisabled = [this] {
        prepareChild(true);
        qz::sys::setMinidumpDisabled(true);
        qz::sys::startPlatform();
    };
    const ChildEnd faulted = runInChild([&] {
        startDisabled();
        crash::test::dereferenceNull();
    });
    EXPECT_TRUE(crash::test::diedOfFault(faulted, SIGSEGV)) << faulted.exitCode << " " << faulted.signalNumber;
    EXPECT_FALSE(std::filesystem::exists(assertLog()));

    const ChildEnd aborted = runInChild([&] {
        startDisabled();
        std::abort();
    });
    EXPECT_TRUE(aborted.finished && !aborted.exited && aborted.signalNumber == SIGABRT);
    EXPECT_EQ(readFile(assertLog()).rfind("Abort triggered\n", 0), 0u);
}

TEST_F(CrashHandlerForkTest, DifferentCrashStacksGiveDifferentDumpNames)
{
    const std::string programPath = folder_.file("Velan1");
    mkdir(folder_.file("log").c_str(), 0700);
    const auto crashWith = [&](void (*fault)()) {
        return runInChild([&] {
            prepareChild(true);
            static TempProgramProvider platform(programPath);
            crash::setProvider(&platform);
            qz::sys::startPlatform();
            fault();
        });
    };
    // The same stack again (made from the same call here, in a child with the parent's
    // layout) overwrites its dump.
    for (void (*fault)() : {&crash::test::dereferenceNull, &crash::test::dereferenceNullOneCallDeeper,
                            &crash::test::dereferenceNull}) {
        EXPECT_EQ(crashWith(fault).exitCode, 236);
    }

    const std::vector<std::string> dumps = filesIn(folder_.file("log"));
    ASSERT_EQ(dumps.size(), 2u) << readFile(assertLog());
    for (const std::string& dump : dumps) {
        EXPECT_TRUE(isDumpName(dump)) << dump;
        // Each report names its own dump.
        EXPECT_NE(readFile(assertLog()).find("Minidump:\n" + folder_.file("log/" + dump)), std::string::npos);
    }
}

TEST_F(CrashHandlerForkTest, PureVirtualCallAbortsInsteadOfRunningOn)
{
    const ChildEnd end = runInChild([this] {
        prepareChild(true);
        qz::sys::startPlatform();
        qz::sys::test::ConcreteHook hook;
    });
    EXPECT_TRUE(end.exited && end.exitCode == 236) << end.exitCode << " " << end.signalNumber;
    EXPECT_EQ(readFile(assertLog()).rfind("Abort triggered\nStack trace:\n", 0), 0u);
}

// Crash paths that could hang: each child has a time limit well below the report's own.
constexpr int hangLimitMs = 5000;

TEST_F(CrashHandlerForkTest, FaultWhileTheAssertLogIsBeingWrittenIsStillReported)
{
    const ChildEnd end = runInChild(
        [this] {
            prepareChild(true);
            qz::sys::startPlatform();
            // Faults inside the log's writer, with the log's lock held.
            const char* const badText = reinterpret_cast<const char*>(16);
            qz::lang::appendToAssertLog("%s", badText);
        },
        hangLimitMs);
    EXPECT_TRUE(end.exited && end.exitCode == 236) << end.finished << " " << end.exitCode << " " << end.signalNumber;
    const std::string log = readFile(assertLog());
    EXPECT_NE(log.find("Exception code: 0xc0000005\n"), std::string::npos) << log;
    EXPECT_TRUE(log.ends_with("\n")) << log;
}

namespace {

__attribute__((noinline, no_sanitize("address", "undefined"))) void freeTwice()
{
    // Too large for the per-thread caches: the second free is caught, and abort called,
    // inside the arena's lock. The guard block keeps the first free from joining the top.
    void* volatile block = std::malloc(4096);
    void* volatile guard = std::malloc(64);
    std::free(block);
    std::free(block);
    std::free(guard);
}

} // namespace

TEST_F(CrashHandlerForkTest, DoubleFreeInAThreadedProcessIsReported)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizer's allocator reports a double free itself";
#endif
    const ChildEnd end = runInChild(
        [this] {
            prepareChild(true);
            qz::sys::startPlatform();
            // With a second thread the heap takes its locks.
            std::thread([] {}).join();
            freeTwice();
        },
        hangLimitMs);
    EXPECT_TRUE(end.exited && end.exitCode == 236) << end.finished << " " << end.exitCode << " " << end.signalNumber;
    const std::string log = readFile(assertLog());
    EXPECT_EQ(log.rfind("Abort triggered\nStack trace:\n", 0), 0u) << log;
    EXPECT_TRUE(log.ends_with("\n")) << log;
}

namespace {

struct OverflowingEntry : qz::sys::thread::IThreadEntry
{
    void run() override { crash::test::overflowStack(); }
};

struct OverflowingTask : qz::task::ISchedulerTask
{
    const char* getName() const override { return "overflow"; }
    void run(const qz::task::TaskParameters&, std::uint32_t, std::uint32_t) override { crash::test::overflowStack(); }
};

} // namespace

TEST_F(CrashHandlerForkTest, StackOverflowOnAnyEngineThreadIsReported)
{
    struct Case
    {
        const char* name;
        void (*overflow)();
    };
    const Case cases[] = {
        {"thread",
         [] {
             static OverflowingEntry entry;
             qz::sys::thread::Thread::createThread(&entry, "overflowing");
         }},
        {"detached thread",
         [] { qz::sys::thread::Thread::startDetachedThread([](void*) { crash::test::overflowStack(); }, nullptr); }},
        {"scheduler worker",
         [] {
             static qz::task::Scheduler scheduler(2);
             static OverflowingTask task;
             scheduler.addBackgroundTask(&task, nullptr);
         }},
    };
    for (const Case& c : cases) {
        std::remove(assertLog().c_str());
        const ChildEnd end = runInChild(
            [&] {
                prepareChild(true);
                qz::sys::startPlatform();
                c.overflow();
                pause();
            },
            hangLimitMs);
        EXPECT_TRUE(end.exited && end.exitCode == 236)
            << c.name << ": " << end.finished << " " << end.exitCode << " " << end.signalNumber;
        EXPECT_EQ(readFile(assertLog()).rfind("Exception code: 0xc00000fd\n", 0), 0u) << c.name;
    }
}

} // namespace
