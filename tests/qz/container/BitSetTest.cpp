#include "qz/container/BitSet.h"

#include "qz/container/BitSetType.h"
#include "qz/container/BitSetTypeManager.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

using qz::container::BitSet;
using qz::container::BitSetType;
using qz::container::BitSetTypeManager;
using qz::container::Vector;
using qz::string::DynamicString;

class BitSetTest : public ::testing::Test
{
protected:
    BitSetType* makeType(const char* name, std::uint32_t bits, std::uint32_t defaultsEvery = 0)
    {
        Vector<BitSetTypeManager::BitDefinition> definitions;
        for (std::uint32_t i = 0; i < bits; ++i)
        {
            const std::string bitName = "b" + std::to_string(i);
            const bool on = defaultsEvery != 0 && i % defaultsEvery == 0;
            definitions.pushBack(BitSetTypeManager::BitDefinition{DynamicString(bitName.c_str()),
                                                                  static_cast<std::uint8_t>(on)});
        }
        return manager.createBitSetType(DynamicString(name), definitions.begin(), bits);
    }

    BitSetTypeManager manager;
};

TEST_F(BitSetTest, NewSetsCopyDefaultsInlineOrOnTheHeap)
{
    for (std::uint32_t bits : {0u, 3u, 32u, 33u, 100u})
    {
        BitSetType* type = makeType(("T" + std::to_string(bits)).c_str(), bits, 3);
        BitSet set(*type);
        EXPECT_EQ(&set.getType(), type);
        ASSERT_EQ(set.getWordCount(), type->getWordCount()) << bits;
        for (std::uint32_t i = 0; i < bits; ++i)
            EXPECT_EQ(set.isBitSet(i), i % 3 == 0) << bits << " bit " << i;
        // A set owns its words: changing it leaves the type's defaults alone.
        set.clearAllBits();
        if (bits > 0)
        {
            EXPECT_EQ(type->getDefaultWords()[0] & 1u, 1u);
        }
    }
    BitSet plain;
    EXPECT_EQ(&plain.getType(), BitSetTypeManager::getInstance()->getEmptyType());
    EXPECT_EQ(plain.getWordCount(), 1u);
    EXPECT_EQ(plain.getWords()[0], 0u);
}

TEST_F(BitSetTest, BitsByIndexAndByName)
{
    BitSet set(*makeType("Big", 70));
    set.setBit(0);
    set.setBit(33);
    set.setBit(DynamicString("b69"));
    EXPECT_EQ(set.getWords()[0], 1u);
    EXPECT_EQ(set.getWords()[1], 2u);
    EXPECT_EQ(set.getWords()[2], 1u << 5);
    EXPECT_TRUE(set.isBitSet(DynamicString("b33")));
    set.clearBit(DynamicString("b33"));
    set.clearBit(0);
    EXPECT_FALSE(set.isBitSet(33));
    EXPECT_FALSE(set.isBitSet(0));
    EXPECT_TRUE(set.isBitSet(69));

    // Unknown names are ignored; indices past the held words neither write nor read.
    set.setBit(DynamicString("missing"));
    EXPECT_FALSE(set.isBitSet(DynamicString("missing")));
    set.setBit(96);
    set.setBit(0xffffffffu);
    EXPECT_FALSE(set.isBitSet(96));
    BitSet small(*makeType("Small", 3));
    small.setBit(32);
    EXPECT_EQ(small.getWords()[0], 0u);
    EXPECT_FALSE(small.isBitSet(40));

    // All bits: every word, also past the bit count.
    small.setAllBits();
    EXPECT_EQ(small.getWords()[0], 0xffffffffu);
    EXPECT_TRUE(small.isBitSet(2));
    EXPECT_TRUE(small.isBitSet(31));
    set.setAllBits();
    EXPECT_EQ(set.getWords()[2], 0xffffffffu);
    set.clearAllBits();
    for (std::uint32_t w = 0; w < 3; ++w)
        EXPECT_EQ(set.getWords()[w], 0u);
}

TEST_F(BitSetTest, CopyMoveAndEquality)
{
    BitSetType* big = makeType("Big", 40, 2);
    BitSetType* same = makeType("Same", 40, 2);
    BitSetType* small = makeType("Small", 4);

    BitSet a(*big);
    BitSet b(a);
    EXPECT_EQ(a, b);
    b.setBit(39);
    EXPECT_NE(a, b);
    EXPECT_NE(a, BitSet(*same)); // same bits, other type
    EXPECT_EQ(BitSet(*small), BitSet(*small));

    // Assignment across word counts in both directions.
    BitSet c(*small);
    c = b;
    EXPECT_EQ(c, b);
    EXPECT_EQ(c.getWordCount(), 2u);
    c = BitSet(*small);
    EXPECT_EQ(c.getWordCount(), 1u);
    EXPECT_EQ(&c.getType(), small);
    c = c;
    EXPECT_EQ(c, BitSet(*small));

    BitSet moved(std::move(b));
    EXPECT_TRUE(moved.isBitSet(39));
    EXPECT_EQ(&moved.getType(), big);
    BitSet target(*small);
    target = std::move(moved);
    EXPECT_TRUE(target.isBitSet(39));
    EXPECT_EQ(target.getWordCount(), 2u);
    // Moved-from sets stay usable.
    moved = a;
    EXPECT_EQ(moved, a);
    b.setBit(1);
    EXPECT_FALSE(b.isBitSet(39));
}

TEST_F(BitSetTest, ReadsText)
{
    const BitSetTypeManager::BitDefinition definitions[] = {{DynamicString("a"), 1}, {DynamicString("b"), 0},
                                                            {DynamicString("c"), 1}};
    BitSetType* flags = manager.createBitSetType(DynamicString("Flags"), definitions, 3);
    manager.createBitSetTypeFromNames(DynamicString("Other"), [] {
        Vector<DynamicString> list;
        list.pushBack(DynamicString("c"));
        list.pushBack(DynamicString("x"));
        return list;
    }());

    struct Case
    {
        const char* text;
        bool ok;
        const BitSetType* type;
        std::uint32_t word;
    };
    const Case cases[] = {
        {"Flags{ a = 1, b = 0 }", true, flags, 0x5},
        {"Flags{ a = 0, b = 1 }", true, flags, 0x6},
        {"Flags{\ta = 0, b = 1}  ", true, flags, 0x6},
        {"Flags{}", true, flags, 0x5},
        {"Flags{ a = 0, zz = 1, b = 2, c=0, c = 0 = 1, c = 00 }", true, flags, 0x4},
        {"Flags{ a = 0,b = 1 }", true, flags, 0x5},  // "0,b = 1" is not a value
        {"{ b = 1, c = 0 }", true, flags, 0x3},      // type picked from the names
        {"{ x = 1 }", true, nullptr, 0},             // checked below
        {"Flags { a = 0 }", false, nullptr, 0},      // the name is kept exactly
        {"Flags", false, nullptr, 0},
        {"", false, nullptr, 0},
        {"{ q = 1 }", false, nullptr, 0},
        {"Unknown{ a = 1 }", false, nullptr, 0},
    };
    for (const Case& c : cases)
    {
        BitSet set(*flags);
        const bool ok = BitSet::fromText(c.text, set, manager);
        EXPECT_EQ(ok, c.ok) << c.text;
        if (!c.ok)
        {
            EXPECT_EQ(&set.getType(), manager.getEmptyType()) << c.text;
            continue;
        }
        if (c.type != nullptr)
        {
            EXPECT_EQ(&set.getType(), c.type) << c.text;
            EXPECT_EQ(set.getWords()[0], c.word) << c.text;
        }
    }
    BitSet other;
    ASSERT_TRUE(BitSet::fromText("{ x = 1 }", other, manager));
    EXPECT_EQ(other.getType().getName(), "Other");
    EXPECT_EQ(other.getWords()[0], 0x2u);
    EXPECT_FALSE(BitSet::fromText(nullptr, other, manager));
}

} // namespace
