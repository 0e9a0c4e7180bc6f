#include "qz/container/BitSetTypeManager.h"

#include "qz/container/BitSetType.h"
#include "qz/engine/base/StaticObjectInitializer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using qz::container::BitSetType;
using qz::container::BitSetTypeManager;
using qz::container::Vector;
using qz::string::DynamicString;

Vector<DynamicString> names(std::initializer_list<const char*> texts)
{
    Vector<DynamicString> result;
    for (const char* text : texts)
        result.pushBack(DynamicString(text));
    return result;
}

TEST(BitSetTypeManagerTest, CreatesTypesWithNamesDefaultsAndWordCounts)
{
    BitSetTypeManager manager;
    const BitSetTypeManager::BitDefinition definitions[] = {
        {DynamicString("a"), 1}, {DynamicString("b"), 0}, {DynamicString("c"), 7}};
    BitSetType* flags = manager.createBitSetType(DynamicString("Flags"), definitions, 3);
    ASSERT_NE(flags, nullptr);
    EXPECT_EQ(flags->getName(), "Flags");
    EXPECT_EQ(flags->getIndex(), -1);
    ASSERT_EQ(flags->getBitCount(), 3u);
    EXPECT_EQ(flags->getBitName(2), DynamicString("c"));
    EXPECT_EQ(flags->findBit(DynamicString("b")), 1);
    EXPECT_EQ(flags->findBit(DynamicString("zz")), -1);
    EXPECT_EQ(flags->getDefaultWords()[0], 0x5u);
    EXPECT_EQ(manager.findTypeByName(DynamicString("Flags")), flags);

    // Word counts: at least one, then one per started 32 bits.
    for (const auto& [bits, words] : std::vector<std::pair<std::uint32_t, std::uint32_t>>{
             {0, 1}, {1, 1}, {32, 1}, {33, 2}, {64, 2}, {65, 3}})
    {
        Vector<DynamicString> list;
        list.resize(bits);
        BitSetType* type = manager.createBitSetTypeFromNames(DynamicString(("W" + std::to_string(bits)).c_str()), list);
        EXPECT_EQ(type->getWordCount(), words) << bits;
        for (std::uint32_t w = 0; w < words; ++w)
            EXPECT_EQ(type->getDefaultWords()[w], 0u);
    }

    // setBit names a bit and sets or clears its default; positions past the count do nothing.
    flags->setBit(1, DynamicString("bee"), true);
    flags->setBit(0, DynamicString("a"), false);
    flags->setBit(3, DynamicString("d"), true);
    EXPECT_EQ(flags->getDefaultWords()[0], 0x6u);
    EXPECT_EQ(flags->getBitName(1), DynamicString("bee"));
    EXPECT_EQ(flags->getBitCount(), 3u);
}

TEST(BitSetTypeManagerTest, DuplicateNamesAndFreezing)
{
    BitSetTypeManager manager;
    EXPECT_EQ(manager.getEmptyType()->getName(), "Empty");
    EXPECT_EQ(manager.getEmptyType()->getBitCount(), 0u);

    BitSetType* first = manager.createBitSetTypeFromNames(DynamicString("Zeta"), names({"x"}));
    BitSetType* second = manager.createBitSetTypeFromNames(DynamicString("Zeta"), names({"y"}));
    EXPECT_NE(first, second);
    EXPECT_EQ(manager.findTypeByName(DynamicString("Zeta")), first);
    manager.createBitSetTypeFromNames(DynamicString("Alpha"), names({"p"}));
    // Bytes compare unsigned: a high byte sorts after every ASCII name.
    manager.createBitSetTypeFromNames(DynamicString("\xc3\x84rger"), names({"q"}));
    manager.createBitSetTypeFromNames(DynamicString("alpha"), names({"r"}));
    EXPECT_EQ(manager.getTypeCount(), 5u);
    EXPECT_EQ(manager.getTypeByIndex(1), first);

    manager.freeze();
    EXPECT_TRUE(manager.isFrozen());
    const char* const sorted[] = {"Alpha", "Empty", "Zeta", "alpha", "\xc3\x84rger"};
    ASSERT_EQ(manager.getTypeCount(), 5u);
    for (std::uint32_t i = 0; i < 5; ++i)
    {
        EXPECT_EQ(manager.getTypeByIndex(i)->getName(), sorted[i]) << i;
        EXPECT_EQ(manager.getTypeByIndex(i)->getIndex(), static_cast<std::int32_t>(i));
    }
    EXPECT_EQ(manager.getEmptyType()->getIndex(), 1);
    EXPECT_EQ(second->getIndex(), -1);

    // Frozen: the registered type comes back, a new name gives null, nothing is added.
    EXPECT_EQ(manager.createBitSetTypeFromNames(DynamicString("Zeta"), names({"z"})), first);
    EXPECT_EQ(manager.createBitSetType(DynamicString("New"), nullptr, 0), nullptr);
    EXPECT_EQ(manager.getTypeCount(), 5u);
    EXPECT_EQ(manager.findTypeByName(DynamicString("New")), nullptr);
}

TEST(BitSetTypeManagerTest, FindsTypeForBitNames)
{
    BitSetTypeManager manager;
    BitSetType* colours = manager.createBitSetTypeFromNames(DynamicString("Colours"), names({"red", "green", "blue"}));
    BitSetType* lights = manager.createBitSetTypeFromNames(DynamicString("Lights"), names({"red", "amber", "green"}));
    EXPECT_EQ(manager.findTypeForBitNames(names({"nothing", "none"})), nullptr);
    EXPECT_EQ(manager.findTypeForBitNames(names({})), nullptr);
    EXPECT_EQ(manager.findTypeForBitNames(names({"red", "green"})), colours); // tie: the earlier
    EXPECT_EQ(manager.findTypeForBitNames(names({"red", "amber", "green"})), lights);
    EXPECT_EQ(manager.findTypeForBitNames(names({"amber"})), lights);
}

TEST(BitSetTypeManagerTest, SetBitNamesOverwritesByPosition)
{
    BitSetTypeManager manager;
    BitSetType* type = manager.createBitSetTypeFromNames(DynamicString("T"), names({"a", "b", "c"}));
    manager.setBitNames(DynamicString("T"), names({"x", "y"}));
    EXPECT_EQ(type->getBitName(0), DynamicString("x"));
    EXPECT_EQ(type->getBitName(1), DynamicString("y"));
    EXPECT_EQ(type->getBitName(2), DynamicString("c"));
    // Longer lists stop at the bit count; unknown type names change nothing.
    manager.setBitNames(DynamicString("T"), names({"1", "2", "3", "4"}));
    EXPECT_EQ(type->getBitCount(), 3u);
    EXPECT_EQ(type->getBitName(2), DynamicString("3"));
    manager.setBitNames(DynamicString("Nope"), names({"q"}));
    EXPECT_EQ(type->getBitName(0), DynamicString("1"));
}

TEST(BitSetTypeManagerTest, ProcessManagerIsOneObjectWithEmptyType)
{
    BitSetTypeManager* manager = BitSetTypeManager::getInstance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager, BitSetTypeManager::getInstance());
    EXPECT_EQ(manager->findTypeByName(DynamicString("Empty")), manager->getEmptyType());
}

TEST(BitSetTypeManagerTest, LuaRegistrationFreezesTheProcessManager)
{
    qz::engine::base::StaticObjectInitializer lists;
    lists.registerAllToLua(nullptr);
    BitSetTypeManager* manager = BitSetTypeManager::getInstance();
    EXPECT_TRUE(manager->isFrozen());
    for (std::uint32_t i = 0; i < manager->getTypeCount(); ++i)
        EXPECT_EQ(manager->getTypeByIndex(i)->getIndex(), static_cast<std::int32_t>(i));
}

} // namespace
