#include "qz/lang/SharedHeap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

namespace {

TEST(SharedHeapTest, NamedPointersAreSetReplacedAndReadBack)
{
    EXPECT_EQ(qz::lang::getSharedHeapPointer("SharedHeapTest.never"), nullptr);
    int first = 0;
    int second = 0;
    qz::lang::setSharedHeapPointer("SharedHeapTest.value", &first);
    EXPECT_EQ(qz::lang::getSharedHeapPointer("SharedHeapTest.value"), &first);
    qz::lang::setSharedHeapPointer("SharedHeapTest.value", &second);
    EXPECT_EQ(qz::lang::getSharedHeapPointer("SharedHeapTest.value"), &second);
    EXPECT_EQ(qz::lang::getSharedHeapPointer("SharedHeapTest.never"), nullptr);
}

TEST(SharedHeapTest, RegistryIsSafeFromSeveralThreads)
{
    std::vector<std::thread> threads;
    static int slots[8];
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([t] {
            const std::string name = "SharedHeapTest.thread" + std::to_string(t);
            for (int i = 0; i < 2000; ++i) {
                qz::lang::setSharedHeapPointer(name.c_str(), &slots[t]);
                EXPECT_EQ(qz::lang::getSharedHeapPointer(name.c_str()), &slots[t]);
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
}

TEST(SharedHeapTest, WithoutTheLibraryTheStandardHeapServes)
{
    EXPECT_FALSE(qz::lang::isSharedHeapLoaded());
    auto* block = static_cast<char*>(qz::lang::sharedHeapMalloc(8));
    ASSERT_NE(block, nullptr);
    std::memcpy(block, "abcdefg", 8);
    block = static_cast<char*>(qz::lang::sharedHeapRealloc(block, 4096));
    ASSERT_NE(block, nullptr);
    EXPECT_STREQ(block, "abcdefg");
    qz::lang::sharedHeapFree(block);
}

} // namespace
