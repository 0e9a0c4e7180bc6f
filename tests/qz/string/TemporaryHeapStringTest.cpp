#include "qz/string/TemporaryHeapString.h"

#include <gtest/gtest.h>

#include <string>

using qz::string::TemporaryHeapString;

namespace {

TemporaryHeapString repeated(char character, std::uint32_t count)
{
    TemporaryHeapString text;
    for (std::uint32_t i = 0; i < count; ++i)
        text.appendChar(character);
    return text;
}

std::string textOf(const TemporaryHeapString& s)
{
    return std::string(s.getChars(), s.getLength());
}

} // namespace

TEST(TemporaryHeapStringTest, EmptyStringsShareOneZeroByte)
{
    TemporaryHeapString a;
    TemporaryHeapString b("");
    TemporaryHeapString c("abc", 0);
    for (const TemporaryHeapString* s : {&a, &b, &c})
    {
        EXPECT_EQ(s->getChars(), TemporaryHeapString::getEmptyBuffer());
        EXPECT_EQ(s->getCapacity(), 0u);
        EXPECT_TRUE(s->isEmpty());
    }
    EXPECT_EQ(*TemporaryHeapString::getEmptyBuffer(), '\0');
}

TEST(TemporaryHeapStringTest, ConstructorsAllocateAtLeastFifty)
{
    EXPECT_EQ(TemporaryHeapString("abc").getCapacity(), 50u);
    const std::string eighty(80, 'x');
    const TemporaryHeapString longText(eighty.c_str());
    EXPECT_EQ(longText.getCapacity(), 80u);
    const TemporaryHeapString copy(longText);
    EXPECT_EQ(copy.getCapacity(), 80u);
    EXPECT_EQ(textOf(copy), eighty);
}

TEST(TemporaryHeapStringTest, AppendGrowthRule)
{
    struct Case
    {
        std::uint32_t initial;
        std::uint32_t appended;
        std::uint32_t capacity;
    };
    const Case cases[] = {
        {0, 1, 50},     // the first append allocates 50
        {50, 1, 100},   // full at 50, needs 51: doubled
        {50, 70, 120},  // needs 120, more than double: exactly what is needed
        {0, 120, 120},
        {100, 150, 250},
    };
    for (const Case& c : cases)
    {
        TemporaryHeapString s;
        s.appendText(std::string(c.initial, 'a').c_str());
        s.appendText(std::string(c.appended, 'b').c_str());
        EXPECT_EQ(s.getCapacity(), c.capacity) << c.initial << " + " << c.appended;
        EXPECT_EQ(s.getLength(), c.initial + c.appended);
        EXPECT_EQ(s.getChars()[s.getLength()], '\0');
    }
}

TEST(TemporaryHeapStringTest, AppendingToItselfAppendsACopy)
{
    TemporaryHeapString s = repeated('x', 50);  // full: the append must reallocate
    s.appendString(s);
    EXPECT_EQ(textOf(s), std::string(100, 'x'));

    TemporaryHeapString t("abc");
    t += t;
    EXPECT_EQ(textOf(t), "abcabc");

    TemporaryHeapString u = repeated('y', 50);
    u.appendChars(u.getChars() + 45, 5);  // a part of itself, across a reallocation
    EXPECT_EQ(textOf(u), std::string(55, 'y'));

    TemporaryHeapString e1;
    TemporaryHeapString e2;
    e1.appendString(e2);
    e1.appendString(e1);
    EXPECT_EQ(e1.getChars(), TemporaryHeapString::getEmptyBuffer());
}

TEST(TemporaryHeapStringTest, AppendTextIgnoresNull)
{
    TemporaryHeapString s("a");
    s.appendText(nullptr);
    s.appendChars("zzz", 0);
    EXPECT_EQ(textOf(s), "a");
}

TEST(TemporaryHeapStringTest, SetCapacityKeepsTheText)
{
    struct Case
    {
        std::uint32_t requested;
        std::uint32_t capacity;
    };
    const Case cases[] = {
        {50, 50},   // unchanged
        {30, 30},   // between length and capacity: shrinks
        {5, 10},    // below the length: exactly the length
        {200, 200}, // grows
    };
    for (const Case& c : cases)
    {
        TemporaryHeapString s("0123456789");
        s.setCapacity(c.requested);
        EXPECT_EQ(s.getCapacity(), c.capacity) << c.requested;
        EXPECT_EQ(textOf(s), "0123456789");
        EXPECT_EQ(s.getChars()[10], '\0');
    }

    TemporaryHeapString empty;
    empty.setCapacity(20);
    EXPECT_EQ(empty.getCapacity(), 20u);
    EXPECT_STREQ(empty.getChars(), "");
    empty.setCapacity(0);
    EXPECT_EQ(empty.getChars(), TemporaryHeapString::getEmptyBuffer());
}

TEST(TemporaryHeapStringTest, ShrinkToFit)
{
    TemporaryHeapString s("abc");
    s.shrinkToFit();
    EXPECT_EQ(s.getCapacity(), 3u);
    EXPECT_EQ(textOf(s), "abc");
    s.removeFromEnd(3);
    s.shrinkToFit();
    EXPECT_EQ(s.getChars(), TemporaryHeapString::getEmptyBuffer());
}

TEST(TemporaryHeapStringTest, ResizeKeepsTheStartAndZeroesNewCharacters)
{
    TemporaryHeapString s("abcdef");
    s.resize(3);
    EXPECT_EQ(s.getCapacity(), 3u);
    EXPECT_EQ(textOf(s), "abc");
    s.resizeBuffer(6);
    EXPECT_EQ(s.getLength(), 6u);
    EXPECT_EQ(std::string(s.getChars(), 3), "abc");
    EXPECT_EQ(s.getChars()[6], '\0');
    for (int i = 4; i < 6; ++i)  // never held by the old buffer
        EXPECT_EQ(s.getChars()[i], '\0');
    s.resize(0);
    EXPECT_EQ(s.getChars(), TemporaryHeapString::getEmptyBuffer());
}

TEST(TemporaryHeapStringTest, InsertChars)
{
    TemporaryHeapString s("abcdef");
    s.insertChars(2, "XY", 2);
    EXPECT_EQ(textOf(s), "abXYcdef");
    EXPECT_EQ(s.getCapacity(), 8u);  // sized exactly, no doubling

    s.insertChars(0, s.getChars() + 6, 2);  // a part of itself
    EXPECT_EQ(textOf(s), "efabXYcdef");

    s.insertChars(100, "!", 1);  // past the end: an append
    EXPECT_EQ(textOf(s), "efabXYcdef!");
    s.insertChars(1, "zz", 0);
    EXPECT_EQ(textOf(s), "efabXYcdef!");
}

TEST(TemporaryHeapStringTest, EraseAndRemove)
{
    struct Case
    {
        std::uint32_t position;
        std::uint32_t count;
        const char* expected;
    };
    const Case cases[] = {
        {2, 2, "abef"}, {0, 1, "bcdef"}, {4, 10, "abcd"}, {6, 1, "abcdef"}, {9, 1, "abcdef"},
    };
    for (const Case& c : cases)
    {
        TemporaryHeapString s("abcdef");
        s.erase(c.position, c.count);
        EXPECT_EQ(textOf(s), c.expected);
        EXPECT_EQ(s.getChars()[s.getLength()], '\0');
    }

    TemporaryHeapString s("abcdef");
    s.removeFromStart(2);
    s.removeFromEnd(1);
    EXPECT_EQ(textOf(s), "cde");
    s.removeFromEnd(10);  // more than the length: the whole text
    EXPECT_TRUE(s.isEmpty());
    EXPECT_STREQ(s.getChars(), "");
}

TEST(TemporaryHeapStringTest, AssignAndConcatenate)
{
    TemporaryHeapString s("abc");
    s.assign(TemporaryHeapString());
    EXPECT_TRUE(s.isEmpty());
    EXPECT_STREQ(s.getChars(), "");  // still terminated where the text now ends

    s.assign(TemporaryHeapString("xyz"));
    s.assign(s);
    EXPECT_EQ(textOf(s), "xyz");

    const TemporaryHeapString joined = TemporaryHeapString::concatenate(s, s);
    EXPECT_EQ(textOf(joined), "xyzxyz");

    TemporaryHeapString moved(std::move(s));
    EXPECT_EQ(textOf(moved), "xyz");
    EXPECT_EQ(s.getChars(), TemporaryHeapString::getEmptyBuffer());
}

TEST(TemporaryHeapStringTest, Fill)
{
    TemporaryHeapString s;
    s.fill(4, '#');
    EXPECT_EQ(textOf(s), "####");
    EXPECT_EQ(s.getCapacity(), 4u);
}

TEST(TemporaryHeapStringTest, Comparisons)
{
    const TemporaryHeapString abc("abc");
    EXPECT_TRUE(abc.equals(TemporaryHeapString("abc")));
    EXPECT_TRUE(abc.notEquals(TemporaryHeapString("abcd")));
    EXPECT_TRUE(abc.equalsText("abc"));
    EXPECT_TRUE(abc.notEqualsText("ab"));
    EXPECT_TRUE(abc.equalsChars("abcdef"));  // the first length characters
    EXPECT_FALSE(abc.equalsChars("ab"));     // stops at the given text's end
    const TemporaryHeapString withZero("a\0b", 3);
    EXPECT_FALSE(withZero.equalsChars("a\0c"));  // the whole length, zero bytes included
    EXPECT_TRUE(withZero.equalsChars("a\0b"));
    EXPECT_EQ(abc.charAt(1), 'b');
    EXPECT_EQ(abc.charAt(3), '\0');
    EXPECT_EQ(abc.charAt(1000), '\0');

    // Unsigned bytes: a character above 0x7F sorts after 'z'.
    EXPECT_TRUE(TemporaryHeapString("z").lessThan("\xE9"));
    EXPECT_TRUE(TemporaryHeapString("ab").lessThan(TemporaryHeapString("abc")));
    EXPECT_TRUE(TemporaryHeapString("b").greaterOrEqual("abc"));
    EXPECT_TRUE(TemporaryHeapString("abc").greaterOrEqual(TemporaryHeapString("abc")));
}
