#include "qz/sys/thread/CriticalSection.h"
#include "qz/sys/thread/CriticalSectionLock.h"

#include <gtest/gtest.h>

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

TEST(CriticalSectionTest, ScopedLocksExcludeEachOther)
{
    CriticalSection section(200);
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
    EXPECT_EQ(40000, counter);
}

} // namespace
