#include "qz/sys/thread/Mutex.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using qz::sys::thread::Mutex;
using qz::sys::thread::ScopedLock;

namespace {

TEST(MutexTest, OwnerMayLockAgainAndOthersWaitUntilFullyReleased)
{
    Mutex mutex;
    mutex.lock();
    mutex.lock();
    bool otherGot = true;
    std::thread([&] { otherGot = mutex.tryLock(); }).join();
    EXPECT_FALSE(otherGot);

    mutex.unlock();
    std::thread([&] { otherGot = mutex.tryLock(); }).join();
    EXPECT_FALSE(otherGot);

    mutex.unlock();
    std::thread([&] {
        otherGot = mutex.tryLock();
        if (otherGot) {
            mutex.unlock();
        }
    }).join();
    EXPECT_TRUE(otherGot);
}

TEST(MutexTest, ScopedLockSerialisesThreads)
{
    Mutex mutex;
    long counter = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 20000; ++i) {
                ScopedLock lock(mutex);
                long seen = counter;
                counter = seen + 1;
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(counter, 80000);

    {
        ScopedLock lock(mutex);
    }
    EXPECT_TRUE(mutex.tryLock());
    mutex.unlock();
}

} // namespace
