#include "qz/script/LuaArguments.h"

#include "qz/script/LuaErrors.h"
#include "qz/string/DynamicString.h"
#include "qz/string/TemporaryHeapString.h"

#include "BoundTestClasses.h"
#include "LuaTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <cstdint>
#include <limits>
#include <string>

namespace {

using namespace qz::script;
using namespace qz::script::test;

class LuaArgumentsTest : public ::testing::Test
{
protected:
    RawLuaState lua;
    lua_State* L = lua.L;

    /// Pushes the value of a Lua expression.
    void push(const char* expression)
    {
        const std::string code = std::string("return ") + expression;
        ASSERT_EQ(luaL_loadstring(L, code.c_str()), 0);
        ASSERT_EQ(lua_pcall(L, 0, 1, 0), 0);
    }
};

TEST_F(LuaArgumentsTest, NumbersAreNarrowedToFloatThenTruncatedTowardZero)
{
    struct Case
    {
        const char* expression;
        bool accepted;
        std::int32_t asInt;
        std::uint32_t asUnsigned;
        std::uint16_t asUnsignedShort;
    } cases[] = {
        {"0", true, 0, 0u, 0},
        {"'0'", true, 0, 0u, 0},
        {"-0", true, 0, 0u, 0},
        {"2.9", true, 2, 2u, 2},
        {"-2.9", true, -2, 4294967294u, 65534},
        {"2.99999999", true, 3, 3u, 3}, // the float nearest to it is 3
        {"'3'", true, 3, 3u, 3},
        {"' 0x10 '", true, 16, 16u, 16},
        {"-1", true, -1, 4294967295u, 65535},
        {"65537", true, 65537, 65537u, 1},
        {"16777217", true, 16777216, 16777216u, 0}, // beyond float precision
        {"1e10", true, std::numeric_limits<std::int32_t>::max(), 1410065408u, 0xFFFF},
        {"-1e30", true, std::numeric_limits<std::int32_t>::min(), 0u, 0},
        {"1/0", true, std::numeric_limits<std::int32_t>::max(), 4294967295u, 0xFFFF},
        {"0/0", true, 0, 0u, 0},
        {"1e300", true, std::numeric_limits<std::int32_t>::max(), 4294967295u, 0xFFFF},
        {"'x'", false, 0, 0u, 0},
        {"nil", false, 0, 0u, 0},
        {"true", false, 0, 0u, 0},
        {"{}", false, 0, 0u, 0},
    };
    for (const Case& c : cases)
    {
        ASSERT_NO_FATAL_FAILURE(push(c.expression));
        std::int32_t asInt = 77;
        std::uint32_t asUnsigned = 77;
        std::uint16_t asUnsignedShort = 77;
        float asFloat = 77.0f;
        EXPECT_EQ(luaToInt(L, -1, asInt), c.accepted) << c.expression;
        EXPECT_EQ(luaToUnsignedInt(L, -1, asUnsigned), c.accepted) << c.expression;
        EXPECT_EQ(luaToUnsignedShort(L, -1, asUnsignedShort), c.accepted) << c.expression;
        EXPECT_EQ(luaToFloat(L, -1, asFloat), c.accepted) << c.expression;
        if (c.accepted)
        {
            EXPECT_EQ(asInt, c.asInt) << c.expression;
            EXPECT_EQ(asUnsigned, c.asUnsigned) << c.expression;
            EXPECT_EQ(asUnsignedShort, c.asUnsignedShort) << c.expression;
        }
        else
        {
            EXPECT_EQ(asInt, 77);
            EXPECT_EQ(asFloat, 77.0f);
        }
        lua_pop(L, 1);
    }
}

TEST_F(LuaArgumentsTest, FloatReadIsSinglePrecision)
{
    ASSERT_NO_FATAL_FAILURE(push("0.1"));
    float value = 0;
    ASSERT_TRUE(luaToFloat(L, -1, value));
    EXPECT_EQ(value, 0.1f);
    double asDouble = 0;
    ASSERT_TRUE(luaTopToDouble(L, asDouble));
    EXPECT_EQ(asDouble, static_cast<double>(0.1f));
    ASSERT_NO_FATAL_FAILURE(push("1e39"));
    ASSERT_TRUE(luaToFloat(L, -1, value));
    EXPECT_TRUE(std::isinf(value));
}

TEST_F(LuaArgumentsTest, TopReadersKeepTheLowBitsOfA32BitTruncation)
{
    ASSERT_NO_FATAL_FAILURE(push("300.7"));
    std::int8_t asChar = 0;
    std::int16_t asShort = 0;
    std::uint8_t asUnsignedChar = 0;
    ASSERT_TRUE(luaTopToChar(L, asChar));
    ASSERT_TRUE(luaTopToShort(L, asShort));
    ASSERT_TRUE(luaTopToUnsignedChar(L, asUnsignedChar));
    EXPECT_EQ(asChar, 44);
    EXPECT_EQ(asShort, 300);
    EXPECT_EQ(asUnsignedChar, 44);
    ASSERT_NO_FATAL_FAILURE(push("{}"));
    EXPECT_FALSE(luaTopToShort(L, asShort));
}

TEST_F(LuaArgumentsTest, BoolAcceptsBooleansAndNilOnly)
{
    bool value = true;
    ASSERT_NO_FATAL_FAILURE(push("nil"));
    EXPECT_TRUE(luaToBool(L, -1, value));
    EXPECT_FALSE(value);
    ASSERT_NO_FATAL_FAILURE(push("true"));
    EXPECT_TRUE(luaToBool(L, -1, value));
    EXPECT_TRUE(value);
    ASSERT_NO_FATAL_FAILURE(push("1"));
    EXPECT_FALSE(luaToBool(L, -1, value));
}

TEST_F(LuaArgumentsTest, TextReadersAcceptNumbersAndConvertThemInPlace)
{
    ASSERT_NO_FATAL_FAILURE(push("12"));
    const char* text = nullptr;
    ASSERT_TRUE(luaToText(L, -1, text));
    EXPECT_STREQ(text, "12");
    EXPECT_EQ(lua_type(L, -1), LUA_TSTRING);

    ASSERT_NO_FATAL_FAILURE(push("'name'"));
    qz::string::DynamicString interned;
    ASSERT_TRUE(luaToDynamicString(L, -1, interned));
    EXPECT_EQ(interned, qz::string::DynamicString("name"));
    qz::string::TemporaryHeapString heap;
    ASSERT_TRUE(luaToTemporaryHeapString(L, -1, heap));
    EXPECT_TRUE(heap.equalsText("name"));
    const char* permanent = nullptr;
    ASSERT_TRUE(luaToPermanentName(L, -1, permanent));
    EXPECT_EQ(permanent, qz::string::DynamicString("name").getChars());
    EXPECT_TRUE(qz::string::DynamicString("name").isPermanent());

    ASSERT_NO_FATAL_FAILURE(push("{}"));
    EXPECT_FALSE(luaToText(L, -1, text));
    EXPECT_STREQ(text, "12");
    ASSERT_NO_FATAL_FAILURE(push("nil"));
    EXPECT_FALSE(luaToDynamicString(L, -1, interned));
}

TEST_F(LuaArgumentsTest, ObjectReaderChecksClassFlagsAndNil)
{
    Dog dog;
    Animal animal;
    Stone stone;
    Dog::getScriptClass().pushBoundObject(L, &dog, 0);                          // 1
    Animal::getScriptClass().pushBoundObject(L, &animal, BOUND_OBJECT_CONST);  // 2
    Stone::getScriptClass().pushBoundObject(L, &stone, 0);                      // 3
    lua_pushnil(L);                                                              // 4
    lua_pushlightuserdata(L, &dog);                                              // 5
    lua_newuserdata(L, sizeof(BoundObject));                                     // 6
    std::memset(lua_touserdata(L, 6), 0, sizeof(BoundObject));
    lua_pushnumber(L, 1);                                                        // 7

    struct Case
    {
        int index;
        ScriptClass& wanted;
        std::uint32_t forbidden;
        bool allowNil;
        bool accepted;
        void* object;
    } cases[] = {
        {1, Animal::getScriptClass(), 1, false, true, &dog}, // derived for base
        {1, Dog::getScriptClass(), 1, false, true, &dog},
        {2, Dog::getScriptClass(), 0, false, false, nullptr}, // base for derived
        {2, Animal::getScriptClass(), 0, false, true, &animal},
        {2, Animal::getScriptClass(), 1, false, false, nullptr}, // const refused
        {3, Animal::getScriptClass(), 0, true, false, nullptr},  // unrelated class
        {4, Animal::getScriptClass(), 0, true, true, nullptr},
        {4, Animal::getScriptClass(), 0, false, false, nullptr},
        {5, Animal::getScriptClass(), 0, true, false, nullptr}, // light userdata
        {6, Animal::getScriptClass(), 0, true, false, nullptr}, // no tag
        {7, Animal::getScriptClass(), 0, true, false, nullptr},
        {20, Animal::getScriptClass(), 0, true, true, nullptr}, // empty index
    };
    for (const Case& c : cases)
    {
        void* object = &stone;
        EXPECT_EQ(luaToObject(L, c.index, c.forbidden, c.allowNil, object, c.wanted), c.accepted) << c.index;
        EXPECT_EQ(object, c.accepted ? c.object : &stone) << c.index;
    }
}

TEST_F(LuaArgumentsTest, PushedNumbersAreNarrowedToFloat)
{
    pushValue(L, static_cast<std::int32_t>(16777217));
    pushValue(L, static_cast<std::uint32_t>(0xFFFFFFFFu));
    pushValue(L, static_cast<std::int64_t>(-9007199254740993LL));
    pushValue(L, 0.1);
    pushValue(L, static_cast<std::uint8_t>(200));
    pushValue(L, static_cast<std::int8_t>(-5));
    pushValue(L, true);
    pushValue(L, "text");
    pushValue(L, static_cast<const char*>(nullptr));
    pushValue(L, qz::string::DynamicString("interned"));
    EXPECT_EQ(lua_tonumber(L, 1), 16777216.0);
    EXPECT_EQ(lua_tonumber(L, 2), 4294967296.0);
    EXPECT_EQ(lua_tonumber(L, 3), static_cast<double>(static_cast<float>(-9007199254740993LL)));
    EXPECT_EQ(lua_tonumber(L, 4), static_cast<double>(0.1f));
    EXPECT_EQ(lua_tonumber(L, 5), 200.0);
    EXPECT_EQ(lua_tonumber(L, 6), -5.0);
    EXPECT_TRUE(lua_toboolean(L, 7));
    EXPECT_STREQ(lua_tostring(L, 8), "text");
    EXPECT_TRUE(lua_isnil(L, 9));
    EXPECT_STREQ(lua_tostring(L, 10), "interned");
    EXPECT_EQ(lua_gettop(L), 10);
}

TEST_F(LuaArgumentsTest, TypeNamesForMessages)
{
    Dog dog;
    ASSERT_NO_FATAL_FAILURE(push("{}"));
    lua_pushlightuserdata(L, &dog);
    Dog::getScriptClass().pushBoundObject(L, &dog, BOUND_OBJECT_CONST);
    lua_newuserdata(L, 4);
    lua_pushnil(L);
    ASSERT_NO_FATAL_FAILURE(push("print"));
    EXPECT_STREQ(luaTypeNameOf(L, 1), "table");
    EXPECT_STREQ(luaTypeNameOf(L, 2), "userdata");
    EXPECT_STREQ(luaTypeNameOf(L, 3), "zoo.Dog");
    EXPECT_STREQ(luaTypeNameOf(L, 4), "userdata");
    EXPECT_STREQ(luaTypeNameOf(L, 5), "nil");
    EXPECT_STREQ(luaTypeNameOf(L, 6), "function");
}

} // namespace
