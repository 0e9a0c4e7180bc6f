#include "qz/string/ShortString.h"

#include <gtest/gtest.h>

#include <climits>

using qz::string::ShortString;

TEST(ShortStringTest, AppendIntKeepsWhatFits)
{
    ShortString<11> s;
    s.appendText("123456789");
    s.appendInt(-4567);
    EXPECT_STREQ(s.getChars(), "123456789-4");
    EXPECT_EQ(s.getLength(), 11u);
    s.appendText("more");
    EXPECT_EQ(s.getLength(), 11u);
}

TEST(ShortStringTest, AppendTextCutsAndIgnoresNull)
{
    ShortString<4> s;
    s.appendText(nullptr);
    EXPECT_TRUE(s.isEmpty());
    s.appendText("ab");
    s.appendText("cdef");
    EXPECT_STREQ(s.getChars(), "abcd");
}

TEST(ShortStringTest, NumberConstructors)
{
    EXPECT_STREQ(ShortString<11>(INT_MIN).getChars(), "-2147483648");
    EXPECT_STREQ(ShortString<11>(4294967295u).getChars(), "4294967295");
    EXPECT_STREQ(ShortString<32>(3.14159f).getChars(), "3.14");
    EXPECT_STREQ(ShortString<32>(-2.5f).getChars(), "-2.50");
    EXPECT_STREQ(ShortString<3>(12345).getChars(), "123");
}

TEST(ShortStringTest, HugeFloatIsCutNotOverrun)
{
    const ShortString<32> s(1e30f);
    EXPECT_EQ(s.getLength(), 32u);
    EXPECT_EQ(std::string(s.getChars()).substr(0, 7), "1000000");
}

TEST(ShortStringTest, FromHeapStringKeepsTheFirstCharacters)
{
    const qz::string::TemporaryHeapString source("0123456789abcdefghij");
    const ShortString<16> s(source);
    EXPECT_STREQ(s.getChars(), "0123456789abcdef");
}

TEST(ShortStringTest, RemoveCutsToTheLength)
{
    ShortString<16> s;
    s.appendText("abcdef");
    s.removeFromStart(2);
    EXPECT_STREQ(s.getChars(), "cdef");
    s.removeFromEnd(1);
    EXPECT_STREQ(s.getChars(), "cde");
    s.removeFromStart(10);
    EXPECT_STREQ(s.getChars(), "");
    s.appendText("xy");
    s.removeFromEnd(10);
    EXPECT_TRUE(s.isEmpty());
}
