#include "qz/lang/GlobalName.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(GlobalNameTest, KeepsOnlyTextsShorterThan255Characters)
{
    const std::string longest(254, 'n');
    qz::lang::setGlobalName(longest.c_str());
    EXPECT_EQ(std::string(qz::lang::getGlobalName()), longest);

    qz::lang::setGlobalName(std::string(255, 'x').c_str());
    qz::lang::setGlobalName(nullptr);
    EXPECT_EQ(std::string(qz::lang::getGlobalName()), longest);

    qz::lang::setGlobalName("game");
    EXPECT_STREQ(qz::lang::getGlobalName(), "game");
}

} // namespace
