#include "qz/sys/StackTrace.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(StackTraceTest, AppendsAfterExistingTextWithOneLinePerFrame)
{
    char buffer[8100];
    std::strcpy(buffer, "before\n");
    qz::sys::appendStackTrace(buffer, sizeof(buffer));
    const std::string text = buffer;
    EXPECT_EQ(text.rfind("before\nStack trace:\n", 0), 0u);
    EXPECT_GT(text.size(), std::strlen("before\nStack trace:\n"));
    EXPECT_EQ(text.back(), '\n');
}

TEST(StackTraceTest, NeverWritesPastTheBuffer)
{
    for (std::size_t size : {std::size_t{1}, std::size_t{5}, std::size_t{30}, std::size_t{200}}) {
        char storage[256];
        std::memset(storage, '#', sizeof(storage));
        storage[0] = '\0';
        qz::sys::appendStackTrace(storage, size);
        EXPECT_EQ(std::strlen(storage), size - 1) << size;
        EXPECT_EQ(storage[size], '#') << size;
    }
}

} // namespace
