#include "qz/string/MultiStringArena.h"

#include "qz/string/StringArena.h"

#include <gtest/gtest.h>

#include <string>

using qz::string::MultiStringArena;

TEST(MultiStringArenaTest, AddsAnArenaWhenNoneHasRoomAndTriesTheNewestFirst)
{
    MultiStringArena arenas(16, true);
    const char* a = arenas.allocate("0123456789"); // used 12 of 16
    const char* b = arenas.allocate("abcdef");     // needs 7 more: a second arena
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(arenas.getArenaCount(), 2u);
    EXPECT_TRUE(arenas.getArena(1).contains(b));

    // "xy" would fit in both; the newest arena is tried first.
    const char* c = arenas.allocate("xy");
    EXPECT_TRUE(arenas.getArena(1).contains(c));
    EXPECT_TRUE(arenas.contains(a));
    EXPECT_TRUE(arenas.contains(c));
    const char outside = 0;
    EXPECT_FALSE(arenas.contains(&outside));
}

TEST(MultiStringArenaTest, RefusesATextNoArenaCanHoldWithoutAddingArenas)
{
    MultiStringArena arenas(16, true);
    EXPECT_NE(arenas.allocate(std::string(13, 'a').c_str()), nullptr); // 1 + 14 < 16
    EXPECT_EQ(arenas.allocate(std::string(14, 'b').c_str()), nullptr);
    EXPECT_EQ(arenas.allocate(std::string(100, 'c').c_str()), nullptr);
    EXPECT_EQ(arenas.getArenaCount(), 1u);
}

TEST(MultiStringArenaTest, FreeReturnsRoomToTheOwningArenaOnlyWithReuse)
{
    MultiStringArena reusing(16, true);
    const char* a = reusing.allocate("0123456789");
    reusing.allocate("abcdef");
    reusing.free(a);
    EXPECT_EQ(reusing.allocate("9876543210"), a);

    MultiStringArena keeping(16, false);
    const char* b = keeping.allocate("0123456789");
    keeping.free(b);
    EXPECT_STREQ(b, "0123456789");
}

TEST(MultiStringArenaTest, ResetStartsAgainWithOneArena)
{
    MultiStringArena arenas(16, true);
    arenas.allocate("0123456789");
    arenas.allocate("abcdef");
    arenas.reset();
    EXPECT_EQ(arenas.getArenaCount(), 1u);
    EXPECT_EQ(arenas.getArena(0).getUsed(), 1u);
}
