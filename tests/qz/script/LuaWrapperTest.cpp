#include "qz/script/LuaWrapper.h"

#include "BoundTestClasses.h"
#include "LuaTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace qz::script;
using namespace qz::script::test;

int s_lastInt = 0;
std::string s_lastText;

void remember(std::int32_t value, const char* text)
{
    s_lastInt = value;
    s_lastText = text;
}

qz::string::DynamicString greet(qz::string::DynamicString name)
{
    return qz::string::DynamicString((std::string("hello ") + name.getChars()).c_str());
}

int labelCalls = 0;

void label(qz::string::DynamicString, std::int32_t)
{
    ++labelCalls;
}

const Animal* oldest(const Animal* a, const Animal* b)
{
    if (a == nullptr || b == nullptr)
        return a != nullptr ? a : b;
    return a->age >= b->age ? a : b;
}

class LuaWrapperTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ScriptClass& animal = Animal::getScriptClass();
        animal.registerToLua(L);
        Dog::getScriptClass().registerToLua(L);
        bindClassFunction(L, animal, "setAge", &Animal::setAge);
        bindClassFunction(L, animal, "getAge", &Animal::getAge);
        bindClassFunction(L, animal, "twice", &Animal::twice);
        bindGlobalFunction(L, "remember", &remember);
        bindGlobalFunction(L, "util.text.greet", &greet);
        bindGlobalFunction(L, "oldest", &oldest);
        bindGlobalFunction(L, "label", &label);
        Animal::getScriptClass().pushBoundObject(L, &animal1, 0);
        lua_setglobal(L, "animal");
        Animal::getScriptClass().pushBoundObject(L, &animal1, BOUND_OBJECT_CONST);
        lua_setglobal(L, "constAnimal");
        Dog::getScriptClass().pushBoundObject(L, &dog, 0);
        lua_setglobal(L, "dog");
        Stone::getScriptClass().pushBoundObject(L, &stone, 0);
        lua_setglobal(L, "stone");
    }

    RawLuaState lua;
    lua_State* L = lua.L;
    Animal animal1;
    Dog dog;
    Stone stone;
};

TEST_F(LuaWrapperTest, CallsFunctionsAndMethodsWithConvertedArguments)
{
    ASSERT_EQ(lua.run("remember(2.9, 12)"), "");
    EXPECT_EQ(s_lastInt, 2);
    EXPECT_EQ(s_lastText, "12");
    ASSERT_EQ(lua.run("animal:setAge(-2.9) dog:setAge('7')"), "");
    EXPECT_EQ(animal1.age, -2);
    EXPECT_EQ(dog.age, 7);
    EXPECT_EQ(lua.eval("constAnimal:getAge()"), "-2");
    EXPECT_EQ(lua.eval("zoo.Animal.twice(21)"), "42");
    EXPECT_EQ(lua.eval("util.text.greet('you')"), "hello you");
    // A const pointer result is a const reference of the declared class.
    EXPECT_EQ(lua.eval("oldest(animal, dog):getAge()"), "7");
    EXPECT_EQ(lua.eval("getmetatable(oldest(animal, dog)) == getmetatable(constAnimal)"), "true");
    EXPECT_TRUE(endsWith(lua.run("oldest(animal, nil):setAge(1)"), "Object must not be const."));
}

TEST_F(LuaWrapperTest, ArgumentCountExcludesTheObject)
{
    struct Case
    {
        const char* code;
        const char* message;
    } cases[] = {
        {"animal:setAge()", "Function zoo.Animal.setAge expects 1 arguments, received 0."},
        {"animal:setAge(1, 2)", "Function zoo.Animal.setAge expects 1 arguments, received 2."},
        {"zoo.Animal.twice(1, 2)", "Function zoo.Animal.twice expects 1 arguments, received 2."},
        {"remember(1)", "Function remember expects 2 arguments, received 1."},
        {"util.text.greet()", "Function greet expects 1 arguments, received 0."},
    };
    for (const Case& c : cases)
    {
        const std::string error = lua.run(c.code);
        EXPECT_TRUE(endsWith(error, c.message)) << error;
    }
}

TEST_F(LuaWrapperTest, WrongArgumentsAndObjectsRaiseTheirMessages)
{
    struct Case
    {
        const char* code;
        const char* message;
    } cases[] = {
        {"animal:setAge({})", "Function zoo.Animal.setAge argument 1 is of invalid type 'table'."},
        {"remember(1, nil)", "Function remember argument 2 is of invalid type 'nil'."},
        {"remember(stone, 'x')", "Function remember argument 1 is of invalid type 'Stone'."},
        {"oldest(animal, stone)", "Function oldest argument 2 is of invalid type 'Stone'."},
        {"zoo.Animal.setAge(nil, 1)",
         "Function zoo.Animal.setAge called for object of invalid type. Object must not be const."},
        {"constAnimal:setAge(1)",
         "Function zoo.Animal.setAge called for object of invalid type. Object must not be const."},
        {"zoo.Animal.setAge(stone, 1)",
         "Function zoo.Animal.setAge called for object of invalid type. Object must not be const."},
        {"zoo.Animal.getAge(nil)", "Function zoo.Animal.getAge called for object of invalid type."},
        {"zoo.Animal.getAge(5)", "Function zoo.Animal.getAge called for object of invalid type."},
        // The arguments are checked before the object.
        {"zoo.Animal.setAge(nil, {})", "Function zoo.Animal.setAge argument 1 is of invalid type 'table'."},
    };
    animal1.age = 11;
    for (const Case& c : cases)
    {
        const std::string error = lua.run(c.code);
        EXPECT_TRUE(endsWith(error, c.message)) << c.code << ": " << error;
    }
    // Nothing was called.
    EXPECT_EQ(animal1.age, 11);
}

TEST_F(LuaWrapperTest, FailedCallsReleaseTheirEngineStrings)
{
    labelCalls = 0;
    // The first argument is interned before the second fails to read.
    const qz::string::DynamicString held("label-text-only-here");
    const std::int16_t count = qz::string::StringRecord::getCount(held.getChars());
    EXPECT_TRUE(endsWith(lua.run("label('label-text-only-here', {})"),
                         "Function label argument 2 is of invalid type 'table'."));
    EXPECT_EQ(labelCalls, 0);
    EXPECT_EQ(qz::string::StringRecord::getCount(held.getChars()), count);
    ASSERT_EQ(lua.run("label('label-text-only-here', 1)"), "");
    EXPECT_EQ(labelCalls, 1);
    EXPECT_EQ(qz::string::StringRecord::getCount(held.getChars()), count);
}

} // namespace
