#include "qz/gameplay/TeamEnum.h"

#include "qz/container/BitSetType.h"
#include "qz/container/BitSetTypeManager.h"
#include "qz/string/DynamicString.h"

#include <gtest/gtest.h>

namespace qz::gameplay::test {
namespace {

using qz::string::DynamicString;

TEST(TeamEnumTest, ValuesShareTheTeamDescriptionAndStartClear)
{
    TeamEnum first;
    TeamEnum second;
    ASSERT_NE(nullptr, TeamEnum::getTeamType());
    EXPECT_EQ(&first.getType(), &second.getType());
    EXPECT_EQ(TeamEnum::getTeamType(),
              qz::container::BitSetTypeManager::getInstance()->findTypeByName(DynamicString("Team")));
    EXPECT_EQ(3u, first.getType().getBitCount());
    EXPECT_EQ(1u, first.getWordCount());
    EXPECT_EQ(0u, first.getWords()[0]);

    first.setBit(DynamicString("Neutral"));
    EXPECT_TRUE(first.isBitSet(TeamEnum::NEUTRAL_BIT));
    EXPECT_EQ(1u << 2, first.getWords()[0]);
    EXPECT_STREQ("Player", first.getType().getBitName(TeamEnum::PLAYER_BIT).getChars());
    EXPECT_STREQ("Enemy", first.getType().getBitName(TeamEnum::ENEMY_BIT).getChars());
}

} // namespace
} // namespace qz::gameplay::test
