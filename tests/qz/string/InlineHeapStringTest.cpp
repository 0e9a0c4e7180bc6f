#include "qz/string/InlineHeapString.h"

#include <gtest/gtest.h>

#include <string>

using qz::string::InlineHeapString;

TEST(InlineHeapStringTest, MovesBetweenInlineAndHeap)
{
    InlineHeapString<16> s("abcdefghijklmnopqrst");  // 20 characters
    EXPECT_FALSE(s.isInline());
    s.removeFromEnd(4);
    EXPECT_TRUE(s.isInline());
    EXPECT_STREQ(s.getChars(), "abcdefghijklmnop");
    s.appendChar('!');
    EXPECT_FALSE(s.isInline());
    EXPECT_STREQ(s.getChars(), "abcdefghijklmnop!");
    s.removeFromStart(1);
    EXPECT_TRUE(s.isInline());
    EXPECT_STREQ(s.getChars(), "bcdefghijklmnop!");
}

TEST(InlineHeapStringTest, ExactlyTheInlineCapacityStaysInline)
{
    InlineHeapString<4> s;
    s.appendText("ab");
    s.appendText("cd");
    EXPECT_TRUE(s.isInline());
    EXPECT_TRUE(s.equalsChars("abcd", 4));
    s.appendText("e");
    EXPECT_FALSE(s.isInline());
    EXPECT_TRUE(s.equalsChars("abcde", 5));
    EXPECT_FALSE(s.equalsChars("abcd", 4));
}

TEST(InlineHeapStringTest, AppendingItsOwnInlineTextAcrossTheLimit)
{
    InlineHeapString<8> s("abcdef");
    s.appendChars(s.getChars(), s.getLength());
    EXPECT_STREQ(s.getChars(), "abcdefabcdef");
    s.appendChars(s.getChars(), s.getLength());  // and its own heap text
    EXPECT_STREQ(s.getChars(), "abcdefabcdefabcdefabcdef");
}

TEST(InlineHeapStringTest, CharPointer)
{
    InlineHeapString<4> s("abcdef");
    EXPECT_EQ(*s.charPointer(2), 'c');
    EXPECT_EQ(*s.charPointer(6), '\0');
    EXPECT_EQ(*s.charPointer(60), '\0');
}

TEST(InlineHeapStringTest, Trim)
{
    qz::container::Vector<char> set;
    set.pushBack('-');
    set.pushBack('=');

    InlineHeapString<8> s("-=-abc=-=");
    s.trimLeft(set);
    EXPECT_STREQ(s.getChars(), "abc=-=");
    s.trimRight(set);
    EXPECT_STREQ(s.getChars(), "abc");

    InlineHeapString<8> all("-=-=-=-=-=-=");
    all.trimLeft(set);
    EXPECT_TRUE(all.isEmpty());
    EXPECT_STREQ(all.getChars(), "");

    const qz::container::Vector<char> none;
    InlineHeapString<8> kept(" a ");
    kept.trimLeft(none);
    EXPECT_STREQ(kept.getChars(), " a ");
}

TEST(InlineHeapStringTest, TrimWhitespaceFromHeapToInline)
{
    InlineHeapString<4> s(" \t\r\n ab \n\r\t ");
    EXPECT_FALSE(s.isInline());
    s.trimWhitespace();
    EXPECT_TRUE(s.isInline());
    EXPECT_STREQ(s.getChars(), "ab");
}

TEST(InlineHeapStringTest, ParsersReadWhereverTheTextIs)
{
    int value = 0;
    EXPECT_TRUE(InlineHeapString<16>("-42").stringToInt(value));
    EXPECT_EQ(value, -42);
    EXPECT_TRUE(InlineHeapString<16>("00000000000000000000042").stringToInt(value));
    EXPECT_EQ(value, 42);
    float number = 0;
    EXPECT_TRUE(InlineHeapString<4>("   1.25   ").stringToFloatLoose(number));
    EXPECT_EQ(number, 1.25f);
}
