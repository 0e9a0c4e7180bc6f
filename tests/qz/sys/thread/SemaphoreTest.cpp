#include "qz/sys/thread/Semaphore.h"

#include <gtest/gtest.h>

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

} // namespace
