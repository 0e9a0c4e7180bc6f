#include "qz/script/LuaRegistration.h"

#include "qz/script/LuaArguments.h"
#include "qz/script/LuaErrors.h"
#include "qz/script/LuaWrapper.h"

#include "BoundTestClasses.h"
#include "LuaTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace qz::script;
using namespace qz::script::test;

bool oneNumber(lua_State* L)
{
    return lua_gettop(L) == 2 && lua_type(L, 2) == LUA_TNUMBER;
}

bool oneString(lua_State* L)
{
    return lua_gettop(L) == 2 && lua_type(L, 2) == LUA_TSTRING;
}

bool anything(lua_State*)
{
    return true;
}

/// Pushes the overload's data word, so a test sees which overload ran.
int pushData(lua_State* L, std::uint32_t data)
{
    lua_pushnumber(L, data);
    return 1;
}

int newAnimal(lua_State* L, std::uint32_t)
{
    std::int32_t age = 0;
    luaToInt(L, 2, age);
    auto* animal = new Animal;
    animal->age = age;
    pushAdoptedObject(L, animal, Animal::getScriptClass());
    return 1;
}

int noOp(int value)
{
    return value;
}

/// The raw form every error raiser is tested through.
int raiseParts(lua_State* L)
{
    const char* parts[8] = {};
    const int count = lua_gettop(L) < 8 ? lua_gettop(L) : 8;
    for (int i = 0; i < count; ++i)
        parts[i] = lua_isnil(L, i + 1) ? nullptr : lua_tostring(L, i + 1);
    return raiseLuaError(L, parts[0], parts[1], parts[2], parts[3], parts[4], parts[5], parts[6], parts[7]);
}

class LuaRegistrationTest : public ::testing::Test
{
protected:
    RawLuaState lua;
    lua_State* L = lua.L;

    void pushNewClassTable(const char* global)
    {
        lua_newtable(L);
        lua_pushvalue(L, -1);
        lua_setglobal(L, global);
    }
};

TEST_F(LuaRegistrationTest, GlobalFunctionsLiveAtTheirDottedPath)
{
    ASSERT_EQ(lua.run("a = { keep = 1 }"), "");
    EXPECT_TRUE(bindGlobalFunction(L, "a.b.c.noOp", &noOp));
    EXPECT_TRUE(bindGlobalFunction(L, "noOp", &noOp));
    EXPECT_EQ(lua_gettop(L), 0);
    EXPECT_EQ(lua.eval("a.b.c.noOp(3)"), "3");
    EXPECT_EQ(lua.eval("a.keep"), "1");
    EXPECT_EQ(lua.eval("noOp(4)"), "4");
    // The name in messages is the last part.
    EXPECT_TRUE(endsWith(lua.run("a.b.c.noOp()"), "Function noOp expects 1 arguments, received 0."));
}

TEST_F(LuaRegistrationTest, GlobalFunctionNamesBeyondTheLimitsOrThroughNonTablesAreRefused)
{
    RecordingLogger log;
    std::string deep;
    for (int i = 0; i < 33; ++i)
        deep += "n.";
    deep += "f";
    const std::string longPart = std::string(256, 'x') + ".f";
    ASSERT_EQ(lua.run("notATable = 5"), "");
    EXPECT_FALSE(bindGlobalFunction(L, deep.c_str(), &noOp));
    EXPECT_FALSE(bindGlobalFunction(L, longPart.c_str(), &noOp));
    EXPECT_FALSE(bindGlobalFunction(L, "notATable.f", &noOp));
    EXPECT_EQ(lua_gettop(L), 0);
    EXPECT_EQ(log.lines.size(), 3u);
    EXPECT_EQ(lua.eval("n"), "nil");
    // 32 namespace parts and 255 characters are still fine.
    deep = deep.substr(2);
    EXPECT_TRUE(bindGlobalFunction(L, deep.c_str(), &noOp));
    EXPECT_TRUE(bindGlobalFunction(L, (std::string(255, 'y') + ".f").c_str(), &noOp));
}

TEST_F(LuaRegistrationTest, ClassFunctionsAreNamedAfterTheClass)
{
    bindClassFunction(L, Dog::getScriptClass(), "noOp", &noOp);
    EXPECT_EQ(lua.eval("zoo.Dog.noOp(5)"), "5");
    EXPECT_TRUE(endsWith(lua.run("zoo.Dog.noOp('x')"), "Function zoo.Dog.noOp argument 1 is of invalid type 'string'."));
}

TEST_F(LuaRegistrationTest, ConstructorDispatchTakesTheFirstMatchingOverload)
{
    pushNewClassTable("Thing");
    EXPECT_TRUE(addConstructorOverload(L, "Thing", &oneNumber, &pushData, 1));
    EXPECT_EQ(lua_gettop(L), 0);
    lua_getglobal(L, "Thing");
    EXPECT_TRUE(addConstructorOverload(L, "Thing", &oneString, &pushData, 2));
    lua_getglobal(L, "Thing");
    EXPECT_TRUE(addConstructorOverload(L, "Thing", &oneNumber, &pushData, 3));
    EXPECT_EQ(lua.eval("Thing(1)"), "1");
    EXPECT_EQ(lua.eval("Thing('a')"), "2");
    EXPECT_TRUE(endsWith(lua.run("Thing({})"), "Could not find a valid overload for constructor Thing."));
    EXPECT_TRUE(endsWith(lua.run("Thing()"), "Could not find a valid overload for constructor Thing."));
}

TEST_F(LuaRegistrationTest, ConstructorsBuildAdoptedObjectsAndAreNotInherited)
{
    destroyedAnimals() = 0;
    Dog::getScriptClass().registerToLua(L);
    Animal::getScriptClass().pushClassTable(L);
    ASSERT_TRUE(addConstructorOverload(L, "Animal", &oneNumber, &newAnimal, 0));
    bindClassFunction(L, Animal::getScriptClass(), "getAge", &Animal::getAge);
    EXPECT_EQ(lua.eval("zoo.Animal(3.9):getAge()"), "3");
    EXPECT_NE(lua.run("zoo.Dog(3)"), "");
    ASSERT_EQ(lua.run("collectgarbage('collect')"), "");
    EXPECT_EQ(destroyedAnimals(), 1);
}

TEST_F(LuaRegistrationTest, NinthConstructorOverloadIsRefusedAndLogged)
{
    RecordingLogger log;
    pushNewClassTable("Full");
    lua_pop(L, 1);
    for (std::uint32_t i = 0; i < 8; ++i)
    {
        lua_getglobal(L, "Full");
        EXPECT_TRUE(addConstructorOverload(L, "Full", i == 7 ? &anything : &oneString, &pushData, i));
    }
    lua_getglobal(L, "Full");
    EXPECT_FALSE(addConstructorOverload(L, "Full", &anything, &pushData, 8));
    EXPECT_EQ(lua_gettop(L), 0);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("Full"), std::string::npos);
    EXPECT_EQ(lua.eval("Full(1)"), "7");
    EXPECT_EQ(lua.eval("Full('s')"), "0");
}

TEST_F(LuaRegistrationTest, ForeignCallFunctionsAndNonTablesAreRefused)
{
    RecordingLogger log;
    ASSERT_EQ(lua.run("Odd = setmetatable({}, { __call = function() return 'odd' end })"), "");
    lua_getglobal(L, "Odd");
    EXPECT_FALSE(addConstructorOverload(L, "Odd", &anything, &pushData, 0));
    lua_pushnumber(L, 5);
    EXPECT_FALSE(addConstructorOverload(L, "Five", &anything, &pushData, 0));
    EXPECT_EQ(lua_gettop(L), 0);
    EXPECT_EQ(lua.eval("Odd()"), "odd");
    EXPECT_EQ(log.lines.size(), 2u);
}

TEST_F(LuaRegistrationTest, RaiseLuaErrorJoinsUpToEightParts)
{
    lua_pushcfunction(L, &raiseParts);
    lua_setglobal(L, "raise");
    const std::string longPart(1500, 'z');
    lua_pushstring(L, longPart.c_str());
    lua_setglobal(L, "longPart");
    struct Case
    {
        const char* code;
        std::string message;
    } cases[] = {
        {"raise('a', 'b', 'c', 'd', 'e', 'f', 'g', 'h')", "abcdefgh"},
        {"raise('qz::X::f - ', 'Failed ', nil, 'to open')", "qz::X::f - Failed to open"},
        {"raise('alone', nil, 'skipped')", "alone"},
        {"raise('x', longPart, 'y')", "x" + longPart + "y"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lua.run(c.code), c.message) << c.code; // no position in front
}

} // namespace
