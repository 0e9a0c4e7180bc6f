#include "qz/sys/thread/CriticalSection.h"
#include "qz/sys/thread/CriticalSectionLock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using qz::sys::thread::CriticalSection;
using qz::sys::thread::CriticalSectionLock;

/// Enters and leaves the section on another thread; hangs when the section was not left.
bool enteredFromAnotherThread(CriticalSection& section)
{
    bool entered = false;
    std::thread other([&] {
        CriticalSectionLock lock(section);
        entered = true;
    });
    other.join();
    return entered;
}

TEST(CriticalSectionTest, KeepsItsSpinCount)
{
    EXPECT_EQ(100u, CriticalSection().getSpinCount());
    EXPECT_EQ(200u, CriticalSection(200).getSpinCount());
}

TEST(CriticalSectionTest, LockedTwiceAndLeftTwiceItIsFreeForOtherThreads)
{
    CriticalSection section;
    section.lock();
    {
        CriticalSectionLock again(section);
    }
    section.unlock();

    EXPECT_TRUE(enteredFromAnotherThread(section));
}

TEST(CriticalSectionTest, LockIsLeftWhenItsScopeEndsByAnException)
{
    CriticalSection section;
    try
    {
        CriticalSectionLock lock(section);
        throw std::runtime_error("leaving the scope");
    }
    catch (const std::runtime_error&)
    {
    }

    EXPECT_TRUE(enteredFromAnotherThread(section));
}

/// Spin counts from none to one that outlasts any hold: whether a waiter gets in while
/// spinning or after blocking, the lock behaves the same.
constexpr std::uint32_t spinCounts[] = {0, 1, 200, 0xFFFFFFFFu};

TEST(CriticalSectionTest, ScopedLocksExcludeEachOtherWhateverTheSpinCount)
{
    for (std::uint32_t spinCount : spinCounts)
    {
        CriticalSection section(spinCount);
        long counter = 0;
        std::vector<std::thread> threads;
        for (int i = 0; i < 4; ++i)
        {
            threads.emplace_back([&] {
                for (int j = 0; j < 10000; ++j)
                {
                    CriticalSectionLock lock(section);
                    ++counter;
                }
            });
        }
        for (std::thread& thread : threads)
            thread.join();
        EXPECT_EQ(40000, counter) << "spin count " << spinCount;
    }
}

TEST(CriticalSectionTest, WaiterGetsInOnlyWhenTheOwnerHasLeftEveryLevel)
{
    for (std::uint32_t spinCount : spinCounts)
    {
        CriticalSection section(spinCount);
        std::atomic<int> levelsHeld{0};
        std::atomic<bool> waiting{false};
        std::atomic<int> levelsSeenByWaiter{-1};

        section.lock();
        section.lock();
        levelsHeld = 2;
        std::thread waiter([&] {
            waiting = true;
            CriticalSectionLock lock(section);
            levelsSeenByWaiter = levelsHeld.load();
        });
        while (!waiting)
            std::this_thread::yield();
        // Long enough that a waiter with a short spin count blocks; the one with the
        // endless count is still spinning.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        levelsHeld = 1;
        section.unlock();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_EQ(-1, levelsSeenByWaiter.load()) << "spin count " << spinCount;
        levelsHeld = 0;
        section.unlock();
        waiter.join();
        EXPECT_EQ(0, levelsSeenByWaiter.load()) << "spin count " << spinCount;
        EXPECT_TRUE(enteredFromAnotherThread(section));
    }
}

} // namespace
