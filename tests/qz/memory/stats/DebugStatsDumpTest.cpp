#include "qz/memory/stats/DebugStatsDump.h"

#include "qz/memory/stats/DebugStats.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace qz::memory::stats {
namespace {

TEST(DebugStatsDump, EmptyRegistryAndMissingValues)
{
    DebugStats stats;
    EXPECT_STREQ(dumpDebugStats(stats, nullptr, 0, false).get(), "");
    EXPECT_STREQ(getDebugStatsValueText(stats, "Memory", "Used").get(), "Used = 0");
    std::int32_t value = 5;
    stats.addValue("Memory", "Used", &value);
    EXPECT_STREQ(getDebugStatsValueText(stats, "Memory", "Free").get(), "Free = 0");
    EXPECT_STREQ(getDebugStatsValueText(stats, "Memory", "Used").get(), "Used = 5");
    EXPECT_STREQ(dumpDebugStats(stats, "Nothing", 0, false).get(), "");
}

TEST(DebugStatsDump, FormatsNumbers)
{
    struct Case
    {
        const char* name;
        std::int32_t value;
        const char* text;
    };
    const Case cases[] = {
        {"Count", 1234567, "Count = 1,234,567\r\n"},
        {"Count", 999, "Count = 999\r\n"},
        {"Count", 1000, "Count = 1,000\r\n"},
        {"Count", -5000, "Count = -5000\r\n"},
        {"RatioX10", -25, "RatioX10 = -2.5\r\n"},
        {"RatioX10", 7, "RatioX10 = 0.7\r\n"},
        {"LowX10", INT_MIN, "LowX10 = -214748364.8\r\n"},
        {"X10", 12, "X10 = 1.2\r\n"},
    };
    for (const Case& c : cases) {
        DebugStats stats;
        stats.addValue("S", c.name, &c.value);
        EXPECT_STREQ(dumpDebugStats(stats, "S", 1, true).get(), c.text) << c.value;
    }
}

TEST(DebugStatsDump, NestsScopesByPath)
{
    DebugStats stats;
    const std::int32_t a = 1;
    const std::int32_t b = 2;
    const std::int32_t c = 3;
    const std::int32_t array[] = {7, 8};
    stats.addValue("Memory::Textures", "Count", &b);
    stats.addValue("Memory::Pools", "Count", &a);
    stats.addValue("Other::Pools", "Count", &c);
    stats.addArray("Memory::Pools", "Sizes", array, 2);

    EXPECT_STREQ(dumpDebugStats(stats, nullptr, 0, false).get(),
                 "Memory::\r\n{\r\n"
                 "Pools::\r\n{\r\nCount = 1\r\n[Array] Sizes\r\n{\r\n[0] = 7\r\n[1] = 8\r\n}\r\n}\r\n"
                 "Textures::\r\n{\r\nCount = 2\r\n}\r\n"
                 "}\r\n"
                 "Other::\r\n{\r\nPools::\r\n{\r\nCount = 3\r\n}\r\n}\r\n");
    EXPECT_STREQ(dumpDebugStats(stats, "Memory::Pools", 1, true).get(),
                 "Count = 1\r\n[Array] Sizes\r\n{\r\n[0] = 7\r\n[1] = 8\r\n}\r\n");
    EXPECT_STREQ(dumpDebugStats(stats, "Mem", 0, true).get(),
                 "Count = 1\r\n[Array] Sizes\r\n{\r\n[0] = 7\r\n[1] = 8\r\n}\r\nCount = 2\r\n");
    EXPECT_STREQ(dumpDebugStats(stats, "Memory", 2, false).get(), "");
    EXPECT_STREQ(getDebugStatsValueText(stats, "Memory::Pools", "Sizes").get(), "Sizes = 7");

    stats.addArray("Memory::Pools", "Ignored", nullptr, 2);
    stats.addArray("Memory::Pools", "Negative", array, -1);
    stats.removeScope("Other::Pools");
    EXPECT_EQ(std::string(dumpDebugStats(stats, nullptr, 0, true).get()).find("Ignored"), std::string::npos);
    EXPECT_EQ(std::string(dumpDebugStats(stats, nullptr, 0, true).get()).find("Count = 3"), std::string::npos);
}

} // namespace
} // namespace qz::memory::stats
