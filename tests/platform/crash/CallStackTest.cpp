#include "platform/crash/CallStack.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

namespace crash = qz::platform::crash;

__attribute__((noinline)) void captureTwice(void** innermost, int& innermostCount, void** skipped, int& skippedCount)
{
    innermostCount = crash::captureStack(innermost, 0, 50);
    skippedCount = crash::captureStack(skipped, 1, 50);
    asm volatile("" ::: "memory");
}

__attribute__((noinline)) int captureAtDepth(int depth, void** frames, int maxFrames)
{
    if (depth > 0) {
        const int count = captureAtDepth(depth - 1, frames, maxFrames);
        asm volatile("" ::: "memory");
        return count;
    }
    return crash::captureStack(frames, 0, maxFrames);
}

bool isInside(const void* address, void (*function)(void**, int&, void**, int&))
{
    const auto start = reinterpret_cast<std::uintptr_t>(function);
    const auto value = reinterpret_cast<std::uintptr_t>(address);
    return value > start && value - start < 256;
}

TEST(CallStackTest, FirstFrameIsTheCallerAndSkipDropsFrames)
{
    void* innermost[50];
    void* skipped[50];
    int innermostCount = 0;
    int skippedCount = 0;
    captureTwice(innermost, innermostCount, skipped, skippedCount);
    ASSERT_GE(innermostCount, 2);
    ASSERT_GE(skippedCount, 1);
    EXPECT_TRUE(isInside(innermost[0], &captureTwice));
    // Both captures were made in the same call of captureTwice: skipping its frame leaves
    // the same return address into this test.
    EXPECT_EQ(skipped[0], innermost[1]);
}

TEST(CallStackTest, KeepsAtMostFiftyFrames)
{
    void* frames[64];
    EXPECT_EQ(captureAtDepth(60, frames, 64), 50);
    EXPECT_EQ(captureAtDepth(60, frames, 3), 3);
    EXPECT_EQ(crash::captureStack(nullptr, 0, 10), 0);
    EXPECT_EQ(crash::captureStack(frames, 0, 0), 0);
}

TEST(CallStackTest, SymbolizeDemanglesExportedNamesWithLineZero)
{
    const auto* address = reinterpret_cast<const char*>(&crash::findModule) + 1;
    const crash::Symbol symbol = crash::symbolize(address);
    EXPECT_EQ(symbol.name, "qz::platform::crash::findModule(void const*, qz::platform::crash::ModuleInfo&)");
    EXPECT_EQ(symbol.line, 0);

    int local = 0;
    EXPECT_EQ(crash::symbolize(&local).name, "");
    EXPECT_EQ(crash::symbolize(nullptr).name, "");
}

TEST(CallStackTest, FindModuleNamesTheLibraryOrProgramHoldingAnAddress)
{
    crash::ModuleInfo module;
    ASSERT_TRUE(crash::findModule(reinterpret_cast<const void*>(&crash::symbolize), module));
    EXPECT_TRUE(std::string(module.path).ends_with("/libqzengine.so")) << module.path;
    EXPECT_LE(module.base, reinterpret_cast<const void*>(&crash::symbolize));

    ASSERT_TRUE(crash::findModule(reinterpret_cast<const void*>(&captureTwice), module));
    EXPECT_TRUE(std::string(module.path).ends_with("qztests")) << module.path;

    int local = 0;
    EXPECT_FALSE(crash::findModule(&local, module));
    EXPECT_FALSE(crash::findModule(nullptr, module));
}

} // namespace
