#include "qz/gameplay/CollisionBitSet.h"

#include "qz/container/BitSetType.h"
#include "qz/container/BitSetTypeManager.h"
#include "qz/container/Vector.h"
#include "qz/string/DynamicString.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include <string>

namespace qz::gameplay {
namespace {

using qz::string::DynamicString;

/// A manager with a 32-bit "GameplayCollision" type whose bits start named "old".
class CollisionBitSetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qz::container::Vector<DynamicString> names;
        for (int i = 0; i < 32; ++i)
            names.pushBack(DynamicString("old"));
        type = manager.createBitSetTypeFromNames(DynamicString(GAMEPLAY_COLLISION_BIT_SET), names);
        L = luaL_newstate();
    }
    void TearDown() override { lua_close(L); }

    void rename(const char* table)
    {
        ASSERT_EQ(luaL_loadstring(L, (std::string("return ") + table).c_str()), 0);
        ASSERT_EQ(lua_pcall(L, 0, 1, 0), 0);
        renameCollisionBitSet(L, -1, manager);
        lua_pop(L, 1);
    }
    std::string name(std::uint32_t bit) const { return type->getBitName(bit).getChars(); }

    qz::container::BitSetTypeManager manager;
    qz::container::BitSetType* type = nullptr;
    lua_State* L = nullptr;
};

TEST_F(CollisionBitSetTest, TheTableNamesBitsZeroToThirty)
{
    rename("{Static = 0, Dynamic = '1', Debris = 2.9, Late = 2, Negative = -1, Beyond = 31, Nan = 0/0, "
           "Word = 'x', [5] = 4}");
    EXPECT_EQ(name(0), "Static");
    EXPECT_EQ(name(1), "Dynamic");
    EXPECT_TRUE(name(2) == "Debris" || name(2) == "Late");
    EXPECT_EQ(name(3), "");
    EXPECT_EQ(name(4), "5");
    EXPECT_EQ(name(30), "");
    EXPECT_EQ(name(31), "old");

    rename("{}");
    EXPECT_EQ(name(0), "");
    EXPECT_EQ(name(31), "old");
}

TEST_F(CollisionBitSetTest, WithoutTheTypeNothingChanges)
{
    qz::container::BitSetTypeManager other;
    lua_newtable(L);
    renameCollisionBitSet(L, -1, other);
    lua_pop(L, 1);
    EXPECT_EQ(other.findTypeByName(DynamicString(GAMEPLAY_COLLISION_BIT_SET)), nullptr);
}

} // namespace
} // namespace qz::gameplay
