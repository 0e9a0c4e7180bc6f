#include "qz/sys/thread/Thread.h"

#include "qz/sys/thread/IThreadEntry.h"
#include "qz/sys/thread/IThreadInterruptionHandler.h"
#include "qz/sys/thread/Semaphore.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <pthread.h>
#include <unistd.h>

namespace {

using qz::sys::thread::IThreadEntry;
using qz::sys::thread::IThreadInterruptionHandler;
using qz::sys::thread::joinAndDestroyThread;
using qz::sys::thread::Semaphore;
using qz::sys::thread::Thread;

// The main thread's record is made on first use of the registry. Make it before any test
// counts records, so that counts do not depend on which test happens to run first.
[[maybe_unused]] const bool mainRecordMade = Thread::currentThread() != nullptr;

/// Runs a function as the thread's body.
template <typename Function>
class FunctionEntry : public IThreadEntry
{
public:
    explicit FunctionEntry(Function function) : m_function(function) {}
    void run() override { m_function(); }

private:
    Function m_function;
};

template <typename Function>
FunctionEntry<Function> makeEntry(Function function)
{
    return FunctionEntry<Function>(function);
}

/// What a started thread saw of itself.
struct SelfView
{
    Thread* current = nullptr;
    std::string name;
    bool hasName = false;
    std::string systemName;
    std::uint32_t currentThreadId = 0;
    std::uint32_t systemThreadId = 0;

    void capture()
    {
        current = Thread::currentThread();
        hasName = current->getName() != nullptr;
        if (hasName)
            name = current->getName();
        char buffer[64] = {};
        pthread_getname_np(pthread_self(), buffer, sizeof(buffer));
        systemName = buffer;
        currentThreadId = Thread::getCurrentThreadId();
        systemThreadId = static_cast<std::uint32_t>(gettid());
    }
};

class RecordingInterruptionHandler : public IThreadInterruptionHandler
{
public:
    void onInterrupted(bool interrupted) override
    {
        ++calls;
        lastFlag = interrupted;
    }

    std::atomic<int> calls{0};
    std::atomic<bool> lastFlag{false};
};

TEST(ThreadTest, NullEntryStartsNothingButSetsUpTheRegistry)
{
    Thread::stopRegistry();
    EXPECT_EQ(0, Thread::getLiveRecordCount());

    EXPECT_EQ(nullptr, Thread::createThread(nullptr, "Nothing"));

    EXPECT_EQ(1, Thread::getLiveRecordCount());
}

TEST(ThreadTest, MainThreadHasARecordWithoutHandleOrName)
{
    Thread* main = Thread::currentThread();

    ASSERT_NE(nullptr, main);
    EXPECT_FALSE(main->hasHandle());
    EXPECT_EQ(nullptr, main->getName());
    EXPECT_TRUE(main->isRunning());
    EXPECT_EQ(static_cast<std::uint32_t>(gettid()), main->getThreadId());
    EXPECT_EQ(main->getThreadId(), Thread::getCurrentThreadId());
    EXPECT_EQ(main, Thread::currentThread());
}

TEST(ThreadTest, ThreadsStartedElsewhereHaveNoRecord)
{
    Thread* seenByStdThread = reinterpret_cast<Thread*>(1);
    std::thread other([&] { seenByStdThread = Thread::currentThread(); });
    other.join();
    EXPECT_EQ(nullptr, seenByStdThread);

    struct Detached
    {
        Thread* seen = reinterpret_cast<Thread*>(1);
        std::uint32_t id = 0;
        Semaphore done;
    } detached;
    ASSERT_TRUE(Thread::startDetachedThread(
        [](void* argument) {
            auto* d = static_cast<Detached*>(argument);
            d->seen = Thread::currentThread();
            d->id = Thread::getCurrentThreadId();
            d->done.release();
        },
        &detached));
    detached.done.wait();
    EXPECT_EQ(nullptr, detached.seen);
    EXPECT_NE(0u, detached.id);
    EXPECT_NE(Thread::getCurrentThreadId(), detached.id);

    EXPECT_FALSE(Thread::startDetachedThread(nullptr, nullptr));
}

TEST(ThreadTest, StartedThreadKeepsItsFullNameAndGivesTheSystemAShortOne)
{
    struct Case
    {
        const char* name;
        const char* systemName;
    };
    const Case cases[] = {
        {"SchedulerWorker, normal-1", "SchedulerWorker"},
        {"Scheduler repeatable thread", "Scheduler repea"},
        {"ConsoleReader", "ConsoleReader"},
        {"123456789012345", "123456789012345"},
        // Eight two-byte characters: the cut backs off to a whole character.
        {"\xC3\x9C\xC3\x9C\xC3\x9C\xC3\x9C\xC3\x9C\xC3\x9C\xC3\x9C\xC3\x9C",
         "\xC3\x9C\xC3\x9C\xC3\x9C\xC3\x9C\xC3\x9C\xC3\x9C\xC3\x9C"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SelfView view;
        auto entry = makeEntry([&view] { view.capture(); });
        Thread* thread = Thread::createThread(&entry, c.name);
        ASSERT_NE(nullptr, thread);
        EXPECT_STREQ(c.name, thread->getName());
        EXPECT_EQ(&entry, thread->getEntry());
        EXPECT_TRUE(thread->hasHandle());
        const std::uint32_t idAtCreation = thread->getThreadId();
        thread->join();

        EXPECT_EQ(thread, view.current);
        EXPECT_EQ(c.name, view.name);
        EXPECT_EQ(c.systemName, view.systemName);
        EXPECT_EQ(view.systemThreadId, idAtCreation);
        EXPECT_EQ(view.systemThreadId, view.currentThreadId);
        joinAndDestroyThread(thread);
    }
}

TEST(ThreadTest, ThreadWithoutNameHasNone)
{
    SelfView view;
    auto entry = makeEntry([&view] { view.capture(); });
    Thread* thread = Thread::createThread(&entry, nullptr);
    ASSERT_NE(nullptr, thread);
    EXPECT_EQ(nullptr, thread->getName());
    joinAndDestroyThread(thread);
    EXPECT_FALSE(view.hasName);
}

TEST(ThreadTest, DestroyIfFinishedKeepsARunningThreadAndFreesAFinishedOne)
{
    const std::int32_t before = Thread::getLiveRecordCount();
    Semaphore gate;
    auto entry = makeEntry([&gate] {
        gate.wait();
        Thread::currentThread()->setExitCode(7);
    });
    Thread* thread = Thread::createThread(&entry, "Gated");
    ASSERT_NE(nullptr, thread);
    thread->setPriority(-1);
    EXPECT_EQ(-1, thread->getPriority());
    EXPECT_EQ(before + 1, Thread::getLiveRecordCount());

    EXPECT_EQ(0, thread->destroyIfFinished());
    EXPECT_TRUE(thread->isRunning());
    EXPECT_FALSE(thread->join(0));

    gate.release();
    thread->join();
    EXPECT_FALSE(thread->isRunning());
    EXPECT_TRUE(thread->join(0));
    EXPECT_EQ(7, thread->getExitCode());
    EXPECT_EQ(before, Thread::getLiveRecordCount());
    EXPECT_EQ(7, thread->destroyIfFinished());
}

TEST(ThreadTest, JoinAndDestroyThreadReturnsTheExitCode)
{
    auto entry = makeEntry([] { Thread::currentThread()->setExitCode(-3); });
    Thread* thread = Thread::createThread(&entry, "ExitCode");
    ASSERT_NE(nullptr, thread);
    EXPECT_EQ(-3, joinAndDestroyThread(thread));
    EXPECT_EQ(0, joinAndDestroyThread(nullptr));
}

TEST(ThreadTest, MainRecordIsNeverJoinedOrDestroyed)
{
    Thread* main = Thread::currentThread();
    main->setExitCode(9);
    main->join();
    EXPECT_FALSE(main->join(10));
    EXPECT_EQ(0, main->destroyIfFinished());
    EXPECT_EQ(0, joinAndDestroyThread(main));
    EXPECT_EQ(main, Thread::currentThread());
    EXPECT_TRUE(main->isRunning());
    main->setExitCode(0);
}

TEST(ThreadTest, ExitCurrentThreadEndsOnlyItsOwnThread)
{
    const std::int32_t before = Thread::getLiveRecordCount();
    struct Observed
    {
        bool reachedEnd = false;
        bool destructorRan = false;
    } observed;
    Semaphore started;
    Semaphore gate;
    auto entry = makeEntry([&] {
        struct Local
        {
            bool* ran;
            ~Local() { *ran = true; }
        } local{&observed.destructorRan};
        started.release();
        gate.wait();
        Thread* self = Thread::currentThread();
        self->setExitCode(5);
        self->exitCurrentThread();
        observed.reachedEnd = true;
    });
    Thread* thread = Thread::createThread(&entry, "Exiting");
    ASSERT_NE(nullptr, thread);
    started.wait();

    // Called from another thread, it does nothing.
    thread->exitCurrentThread();
    EXPECT_TRUE(thread->isRunning());

    gate.release();
    thread->join();
    EXPECT_FALSE(observed.reachedEnd);
    EXPECT_TRUE(observed.destructorRan);
    EXPECT_FALSE(thread->isRunning());
    EXPECT_EQ(before, Thread::getLiveRecordCount());
    EXPECT_EQ(5, joinAndDestroyThread(thread));
}

TEST(ThreadTest, ANegativeSleepReturnsAndAPositiveOneLastsAtLeastItsTime)
{
    Thread::sleep(-1);
    Thread::sleep(0);
    Thread::sleepAlertable(-1);

    const auto start = std::chrono::steady_clock::now();
    Thread::sleep(20);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(20));
}

TEST(ThreadTest, AlertEndsAnAlertableSleepAndCallsTheInterruptionHandler)
{
    RecordingInterruptionHandler handler;
    Semaphore installed;
    auto entry = makeEntry([&] {
        Thread::currentThread()->setInterruptionHandler(&handler);
        installed.release();
        Thread::sleepAlertableForever();
    });
    Thread* thread = Thread::createThread(&entry, "Alertable");
    ASSERT_NE(nullptr, thread);
    installed.wait();

    thread->alert();
    joinAndDestroyThread(thread);
    EXPECT_EQ(1, handler.calls.load());
    EXPECT_TRUE(handler.lastFlag.load());
}

TEST(ThreadTest, AnAlertWaitsForTheNextAlertableSleep)
{
    RecordingInterruptionHandler handler;
    Thread* self = Thread::currentThread();
    self->setInterruptionHandler(&handler);

    self->alert();
    Thread::sleep(1);
    EXPECT_EQ(0, handler.calls.load());

    // A one-hour sleep that returns at once: the alert was pending.
    Thread::sleepAlertable(3600 * 1000);
    EXPECT_EQ(1, handler.calls.load());

    // The alert was used up: this sleep runs out without calling the handler.
    const auto start = std::chrono::steady_clock::now();
    Thread::sleepAlertable(10);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(10));
    EXPECT_EQ(1, handler.calls.load());

    self->setInterruptionHandler(nullptr);
}

TEST(ThreadTest, StoppingTheRegistryForgetsEarlierThreads)
{
    Semaphore started;
    Semaphore gate;
    Thread* seenAfterStop = reinterpret_cast<Thread*>(1);
    auto entry = makeEntry([&] {
        started.release();
        gate.wait();
        seenAfterStop = Thread::currentThread();
    });
    Thread* thread = Thread::createThread(&entry, "Outlives registry");
    ASSERT_NE(nullptr, thread);
    started.wait();

    Thread::stopRegistry();
    EXPECT_EQ(0, Thread::getLiveRecordCount());
    gate.release();
    thread->join();

    // The started thread set the new registry up, yet the main record is the main thread's.
    EXPECT_EQ(nullptr, seenAfterStop);
    // The thread ended in the old registry; the new one counts only its main record.
    EXPECT_EQ(1, Thread::getLiveRecordCount());
    Thread* main = Thread::currentThread();
    ASSERT_NE(nullptr, main);
    EXPECT_FALSE(main->hasHandle());
    EXPECT_EQ(static_cast<std::uint32_t>(getpid()), main->getThreadId());
    EXPECT_EQ(0, joinAndDestroyThread(thread));
}

TEST(ThreadTest, ThreadsCreatedFromManyThreadsAtOnceAreCountedExactly)
{
    const std::int32_t before = Thread::getLiveRecordCount();
    constexpr int creators = 6;
    constexpr int threadsPerCreator = 20;
    std::atomic<int> runs{0};
    auto entry = makeEntry([&runs] {
        runs.fetch_add(1);
        Thread::currentThread()->setExitCode(1);
    });

    std::vector<std::thread> creatorThreads;
    std::atomic<int> exitCodes{0};
    for (int i = 0; i < creators; ++i)
    {
        creatorThreads.emplace_back([&] {
            for (int j = 0; j < threadsPerCreator; ++j)
            {
                Thread* thread = Thread::createThread(&entry, "SchedulerWorker, low");
                ASSERT_NE(nullptr, thread);
                exitCodes.fetch_add(joinAndDestroyThread(thread));
            }
        });
    }
    for (std::thread& creator : creatorThreads)
        creator.join();

    EXPECT_EQ(creators * threadsPerCreator, runs.load());
    EXPECT_EQ(creators * threadsPerCreator, exitCodes.load());
    EXPECT_EQ(before, Thread::getLiveRecordCount());
}

} // namespace
