#include "qz/script/BuildTypeSets.h"

#include "qz/container/BitSet.h"
#include "qz/container/BitSetType.h"
#include "qz/container/BitSetTypeManager.h"

#include <gtest/gtest.h>

namespace {

using qz::container::BitSet;
using qz::container::BitSetTypeManager;
using qz::string::DynamicString;

struct TargetCase
{
    BitSet (*make)(bool);
    const BitSet& (*all)();
    const char* typeName;
    std::uint32_t bitCount;
    const char* firstBit;
    const char* lastBit;
};

TEST(BuildTypeSetsTest, BuildTypeAndPlatformSets)
{
    const TargetCase cases[] = {
        {&qz::script::makeBuildTypeSet, &qz::script::getAllBuildTypes, "BuildType", 15, "BuildTypeAll",
         "BuildTypeNvidiaShield"},
        {&qz::script::makePlatformSet, &qz::script::getAllPlatforms, "Platform", 10, "PlatformAll", "PlatformAndroid"},
    };
    for (const TargetCase& c : cases)
    {
        // The types exist in the process's manager from load time on, so also after it
        // has been frozen by a Lua registration elsewhere in this process.
        const qz::container::BitSetType* type =
            BitSetTypeManager::getInstance()->findTypeByName(DynamicString(c.typeName));
        ASSERT_NE(type, nullptr) << c.typeName;
        ASSERT_EQ(type->getBitCount(), c.bitCount);
        EXPECT_EQ(type->getBitName(0), DynamicString(c.firstBit));
        EXPECT_EQ(type->getBitName(c.bitCount - 1), DynamicString(c.lastBit));
        EXPECT_TRUE(type->getBitName(0).isPermanent());

        const BitSet none = c.make(false);
        const BitSet all = c.make(true);
        EXPECT_EQ(&none.getType(), type);
        EXPECT_EQ(&all.getType(), type);
        EXPECT_EQ(none.getWordCount(), 1u);
        EXPECT_EQ(none.getWords()[0], 0u) << c.typeName;
        EXPECT_EQ(all.getWords()[0], (1u << c.bitCount) - 1u) << c.typeName;
        EXPECT_TRUE(all.isBitSet(DynamicString(c.lastBit)));
        EXPECT_EQ(c.all(), all);
        EXPECT_EQ(&c.all(), &c.all());
        EXPECT_EQ(&c.make(true).getType(), type); // later calls reuse the type
    }
}

} // namespace
