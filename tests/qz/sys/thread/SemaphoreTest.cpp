#include "qz/sys/thread/Semaphore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

namespace {

using qz::sys::thread::Semaphore;

TEST(SemaphoreTest, MaximumZeroMeansTheDefaultMaximum)
{
    Semaphore semaphore(0, 0);
    EXPECT_EQ(0xFFFFFu, semaphore.getMaximumCount());
    for (std::uint32_t i = 0; i < 1048575u; ++i)
        ASSERT_TRUE(semaphore.release()) << i;
    EXPECT_FALSE(semaphore.release());
    EXPECT_EQ(1048575u, semaphore.getCount());

    semaphore.wait();
    EXPECT_EQ(1048574u, semaphore.getCount());
}

TEST(SemaphoreTest, CountStaysWithinTheGivenMaximum)
{
    Semaphore semaphore(5, 2);
    EXPECT_EQ(2u, semaphore.getCount());
    EXPECT_FALSE(semaphore.release());
    semaphore.wait();
    semaphore.wait();
    EXPECT_EQ(0u, semaphore.getCount());
    EXPECT_TRUE(semaphore.release());
    EXPECT_EQ(1u, semaphore.getCount());
}

TEST(SemaphoreTest, EveryReleaseFromAnyThreadWakesOneWait)
{
    constexpr int producers = 4;
    constexpr int releasesEach = 500;
    Semaphore semaphore;
    std::vector<std::thread> threads;
    for (int i = 0; i < producers; ++i)
    {
        threads.emplace_back([&semaphore] {
            for (int j = 0; j < releasesEach; ++j)
                semaphore.release();
        });
    }
    for (int i = 0; i < producers * releasesEach; ++i)
        semaphore.wait();
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(0u, semaphore.getCount());
}

TEST(SemaphoreTest, BatchReleaseIsAllOrNothingWithinTheMaximum)
{
    struct Case
    {
        std::uint32_t initial;
        std::uint32_t maximum;
        std::uint32_t count;
        bool released;
        std::uint32_t countAfter;
    };
    const Case cases[] = {
        {0, 10, 3, true, 3},
        {7, 10, 3, true, 10},
        {8, 10, 3, false, 8},
        {0, 10, 11, false, 0},
        {4, 10, 0, false, 4},
        // The whole 32-bit range is a count.
        {0, 0xFFFFFFFFu, 0xFFFFFFFFu, true, 0xFFFFFFFFu},
        {1, 0xFFFFFFFFu, 0xFFFFFFFFu, false, 1},
    };
    for (const Case& c : cases)
    {
        Semaphore semaphore(c.initial, c.maximum);
        EXPECT_EQ(c.released, semaphore.release(c.count)) << c.initial << " + " << c.count;
        EXPECT_EQ(c.countAfter, semaphore.getCount()) << c.initial << " + " << c.count;
    }
}

TEST(SemaphoreTest, BatchReleaseLetsThatManyBlockedWaitsThrough)
{
    constexpr int waiters = 8;
    Semaphore semaphore;
    std::atomic<int> through{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < waiters; ++i)
    {
        threads.emplace_back([&] {
            semaphore.wait();
            through.fetch_add(1);
        });
    }

    ASSERT_TRUE(semaphore.release(5));
    while (through.load() < 5)
        std::this_thread::yield();
    ASSERT_TRUE(semaphore.release(3));
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(waiters, through.load());
    EXPECT_EQ(0u, semaphore.getCount());
}

TEST(SemaphoreTest, BatchesFromManyThreadsReachWaitsOnManyThreadsUnitForUnit)
{
    constexpr int producers = 4;
    constexpr int consumers = 4;
    constexpr int unitsPerProducer = 2000;
    constexpr int total = producers * unitsPerProducer;
    Semaphore semaphore;
    std::atomic<int> taken{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < producers; ++i)
    {
        threads.emplace_back([&semaphore] {
            int units = 0;
            for (int j = 1; units < unitsPerProducer; ++j)
            {
                const int batch = std::min(1 + j % 7, unitsPerProducer - units);
                semaphore.release(static_cast<std::uint32_t>(batch));
                units += batch;
            }
        });
    }
    for (int i = 0; i < consumers; ++i)
    {
        threads.emplace_back([&semaphore, &taken] {
            while (taken.fetch_add(1) < total)
                semaphore.wait();
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(0u, semaphore.getCount());
}

TEST(SemaphoreTest, MayBeDestroyedAsSoonAsAWaitForItsReleaseReturns)
{
    // The releasing thread must not touch the semaphore after handing over the unit.
    for (int i = 0; i < 200; ++i)
    {
        auto* semaphore = new Semaphore;
        std::thread releaser([semaphore, i] { semaphore->release(1 + i % 3); });
        semaphore->wait();
        delete semaphore;
        releaser.join();
    }
}

} // namespace
