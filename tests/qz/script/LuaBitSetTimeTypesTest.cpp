#include "qz/script/LuaBitSetTimeTypes.h"

#include "qz/container/BitSet.h"
#include "qz/container/BitSetType.h"
#include "qz/container/BitSetTypeManager.h"
#include "qz/engine/base/StaticObjectInitializer.h"
#include "qz/script/LuaState.h"
#include "qz/script/LuaValueTypeSupport.h"
#include "qz/time/Time.h"

#include "LuaTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>

namespace {

using namespace qz::script::test;
using qz::container::BitSet;
using qz::container::BitSetTypeManager;
using qz::string::DynamicString;

// The process's bit-set types are fixed once the engine's Lua registration has run (any
// test may run it), so the types these tests use are made before the tests start, as the
// engine's own classes make theirs.
bool makeTestTypes()
{
    BitSetTypeManager& manager = *BitSetTypeManager::getInstance();
    const BitSetTypeManager::BitDefinition flags[] = {{"a", 1}, {"b", 0}};
    manager.createBitSetType("LuaTestFlags", flags, 2);
    const BitSetTypeManager::BitDefinition three[] = {{"x", 0}, {"y", 0}, {"z", 0}};
    manager.createBitSetType("LuaTestThree", three, 3);
    // Bits of names no other type has, to be found by their names alone.
    const BitSetTypeManager::BitDefinition unique[] = {{"luaTestOnly0", 0}, {"luaTestOnly1", 1}};
    manager.createBitSetType("LuaTestUnique", unique, 2);
    BitSetTypeManager::BitDefinition wide[40];
    const char* names[40] = {};
    static char nameTexts[40][8];
    for (int i = 0; i < 40; ++i)
    {
        std::snprintf(nameTexts[i], sizeof(nameTexts[i]), "w%d", i);
        names[i] = nameTexts[i];
        wide[i] = BitSetTypeManager::BitDefinition{DynamicString(names[i]), static_cast<std::uint8_t>(i == 35)};
    }
    manager.createBitSetType("LuaTestWide", wide, 40);
    return true;
}

const bool testTypesMade = makeTestTypes();

class LuaBitSetTimeTypesTest : public ::testing::Test
{
protected:
    LuaBitSetTimeTypesTest()
    {
        qz::script::registerBitSetToLua(lua.L);
        qz::script::registerTimeToLua(lua.L);
    }

    RawLuaState lua;
};

struct EvalCase
{
    const char* expression;
    const char* expected;
};

void expectEvaluations(RawLuaState& lua, std::initializer_list<EvalCase> cases)
{
    for (const EvalCase& c : cases)
        EXPECT_EQ(lua.eval(c.expression), c.expected) << c.expression;
}

TEST_F(LuaBitSetTimeTypesTest, BitSetTextsReadBackAsTheSameSet)
{
    ASSERT_TRUE(testTypesMade);
    expectEvaluations(lua, {
                                   {"BitSet('LuaTestFlags{ a = 1, b = 0 }')", "BitSet(\"LuaTestFlags{ a = 1, b = 0 }\")"},
                                   {"BitSet('LuaTestFlags{}')", "BitSet(\"LuaTestFlags{ a = 1, b = 0 }\")"},
                                   {"BitSet('LuaTestFlags{ a = 0, b = 1 }')", "BitSet(\"LuaTestFlags{ a = 0, b = 1 }\")"},
                                   {"BitSet('LuaTestFlags{\tb = 1 \t}')", "BitSet(\"LuaTestFlags{ a = 1, b = 1 }\")"},
                                   // Unknown names and values other than 1 or 0 are skipped.
                                   {"BitSet('LuaTestFlags{ a = 0, c = 1, b = 2 }')",
                                    "BitSet(\"LuaTestFlags{ a = 0, b = 0 }\")"},
                                   {"BitSet('{ luaTestOnly0 = 1 }')",
                                    "BitSet(\"LuaTestUnique{ luaTestOnly0 = 1, luaTestOnly1 = 1 }\")"},
                                   {"BitSet('Empty{}')", "BitSet(\"Empty{  }\")"},
                                   // No "{", an unknown type, or a number: an empty set of "Empty".
                                   {"BitSet('LuaTestFlags')", "BitSet(\"Empty{  }\")"},
                                   {"BitSet('NoSuchType{ a = 1 }')", "BitSet(\"Empty{  }\")"},
                                   {"BitSet(5)", "BitSet(\"Empty{  }\")"},
                           });
    ASSERT_EQ(lua.run("s = BitSet('LuaTestFlags{ a = 0, b = 1 }') t = BitSet(tostring(s):sub(9, -3))"), "");
    expectEvaluations(lua, {{"tostring(s) == tostring(t)", "true"}});
}

TEST_F(LuaBitSetTimeTypesTest, BitMethodsChangeAndTestBits)
{
    ASSERT_EQ(lua.run("s = BitSet('LuaTestThree{}') s:setAllBits() "
                      "w = BitSet('LuaTestWide{}')"),
              "");
    expectEvaluations(lua, {
                                   {"s:isBitSet(0) and s:isBitSet(1) and s:isBitSet(2)", "true"},
                                   {"(function() s:clearAllBits() return s end)()",
                                    "BitSet(\"LuaTestThree{ x = 0, y = 0, z = 0 }\")"},
                                   {"(function() s:setBit(1.9) return s end)()",
                                    "BitSet(\"LuaTestThree{ x = 0, y = 1, z = 0 }\")"},
                                   {"s:isBitSet(1.9)", "true"},
                                   {"s:isBitSet(-0.5)", "false"},
                                   {"(function() s:setBit(-0.5) return s:isBitSet(0) end)()", "true"},
                                   {"(function() s:clearBit('0') return s:isBitSet(0) end)()", "false"},
                                   // Bits past the set's words, negative, NaN or infinite name
                                   // no bit: ignored, and they test as clear.
                                   {"(function() for _, i in ipairs({-1, 32, 1e9, 5e9, 0/0, 1/0, -1/0}) do "
                                    "s:setBit(i) s:clearBit(i) if s:isBitSet(i) then return i end end "
                                    "return s end)()",
                                    "BitSet(\"LuaTestThree{ x = 0, y = 1, z = 0 }\")"},
                                   // A set of more than one word.
                                   {"w:isBitSet(35) and not w:isBitSet(34)", "true"},
                                   {"(function() w:clearBit(35) w:setBit(39) return w:isBitSet(35) or "
                                    "not w:isBitSet(39) end)()",
                                    "false"},
                                   {"(function() w:setAllBits() return w:isBitSet(63) and w:isBitSet(0) end)()",
                                    "true"},
                                   {"(function() w:clearAllBits() return w:isBitSet(39) end)()", "false"},
                           });
}

TEST_F(LuaBitSetTimeTypesTest, TimeTextsAndWrappedValues)
{
    expectEvaluations(lua, {
                                   {"Time('1.5'):getSeconds()", "1.5"},
                                   {"Time('1.5'):getMilliseconds()", "1500"},
                                   {"Time(2):getSeconds()", "2"},
                                   {"Time(2.5)", "Time('2.500000')"},
                                   {"Time('1.5f')", "Time('1.500000')"},
                                   {"Time('-3')", "Time('-3.000000')"},
                                   {"Time('abc')", "Time('0.000000')"},
                                   {"Time('.5')", "Time('0.000000')"},
                                   {"Time('5.')", "Time('0.000000')"},
                                   {"Time('1e3')", "Time('0.000000')"},
                                   {"Time('')", "Time('0.000000')"},
                                   {"Time(' 1')", "Time('0.000000')"},
                                   {"Time('1-2')", "Time('0.000000')"},
                                   {"Time('20000'):getSeconds()", "3616"},
                                   {"Time('20000')", "Time('3616.000000')"},
                                   {"Time('-20000'):getSeconds()", "-3616"},
                                   {"Time('0.0625'):getMilliseconds()", "63"},
                                   {"Time('-0.0625'):getMilliseconds()", "-63"},
                                   {"Time('16777.215'):getMilliseconds()", "0"},
                                   {"Time('16777.216'):getMilliseconds()", "1"},
                                   {"Time('100000'):getMilliseconds()", "16113925"},
                                   // Far beyond float and int range: the wrapped values stay in
                                   // range, and nothing undefined happens on the way.
                                   {"Time(string.rep('9', 400)):getMilliseconds()", "0"},
                                   {"Time('1' .. string.rep('0', 30)):getSeconds() < 16384", "true"},
                           });
}

TEST_F(LuaBitSetTimeTypesTest, TimesCompareByValueAndBitSetsDoNot)
{
    expectEvaluations(lua, {
                                   {"Time('1') == Time('1.0')", "true"},
                                   {"Time('1') == Time('1.001')", "false"},
                                   {"Time(2) == Time('2')", "true"},
                           });
    const std::string error = lua.run("local x = BitSet('LuaTestFlags{}') == BitSet('LuaTestFlags{}')");
    EXPECT_TRUE(endsWith(error, "Equal operator not registered for BitSet and class does not allow pointer "
                                "comparison (by default)."))
            << error;
}

TEST_F(LuaBitSetTimeTypesTest, WrongCallsRaiseTheBridgeErrors)
{
    struct ErrorCase
    {
        const char* chunk;
        const char* message;
    };
    const ErrorCase cases[] = {
            {"BitSet()", "Could not find a valid overload for constructor BitSet."},
            {"BitSet({})", "Could not find a valid overload for constructor BitSet."},
            {"BitSet('Empty{}', 1)", "Could not find a valid overload for constructor BitSet."},
            {"Time()", "Could not find a valid overload for constructor Time."},
            {"Time(nil)", "Could not find a valid overload for constructor Time."},
            {"Time(Time('1'))", "Could not find a valid overload for constructor Time."},
            {"BitSet('Empty{}'):isBitSet('x')", "Function BitSet.isBitSet argument 1 is of invalid type 'string'."},
            {"BitSet('Empty{}'):isBitSet()", "Function BitSet.isBitSet expects 1 arguments, received 0."},
            {"BitSet('Empty{}'):setAllBits(1)", "Function BitSet.setAllBits expects 0 arguments, received 1."},
            {"BitSet.setBit(Time('1'), 0)", "called for object of invalid type. Object must not be const."},
            {"Time('1'):getSeconds(1)", "Function Time.getSeconds expects 0 arguments, received 1."},
            {"Time.getMilliseconds(BitSet('Empty{}'))", "Function Time.getMilliseconds called for object of invalid type."},
    };
    for (const ErrorCase& c : cases)
    {
        const std::string error = lua.run(c.chunk);
        EXPECT_TRUE(endsWith(error, c.message)) << c.chunk << " gave: " << error;
    }
}

TEST_F(LuaBitSetTimeTypesTest, ConstSetsAreReadOnlyAndNativeSetsPushAsCopies)
{
    BitSet set(*BitSetTypeManager::getInstance()->findTypeByName("LuaTestFlags"));
    qz::script::pushConstReference(lua.L, &set, qz::script::getScriptClass<BitSet>());
    lua_setglobal(lua.L, "c");
    EXPECT_TRUE(endsWith(lua.run("c:setBit(1)"),
                         "Function BitSet.setBit called for object of invalid type. Object must not be const."));
    expectEvaluations(lua, {{"c:isBitSet(0)", "true"}, {"c:isBitSet(1)", "false"}});

    set.clearBit(0U);
    qz::script::pushValueCopy(lua.L, set);
    lua_setglobal(lua.L, "copy");
    set.setBit(1U);
    expectEvaluations(lua, {{"copy", "BitSet(\"LuaTestFlags{ a = 0, b = 0 }\")"}});
    ASSERT_EQ(lua.run("copy = nil c = nil"), "");
    lua_gc(lua.L, LUA_GCCOLLECT, 0);

    const qz::time::Time* time = nullptr;
    ASSERT_EQ(lua.run("t = Time('7')"), "");
    lua_getglobal(lua.L, "t");
    time = qz::script::readValueObject<const qz::time::Time>(lua.L, -1);
    ASSERT_NE(time, nullptr);
    EXPECT_EQ(time->getSeconds(), 7.0);
    lua_pop(lua.L, 1);
}

TEST_F(LuaBitSetTimeTypesTest, SecondRegistrationAddsNothing)
{
    for (int i = 0; i < 4; ++i)
    {
        qz::script::registerBitSetToLua(lua.L);
        qz::script::registerTimeToLua(lua.L);
    }
    expectEvaluations(lua, {{"Time('1.5')", "Time('1.500000')"}, {"BitSet('Empty{}')", "BitSet(\"Empty{  }\")"}});
}

TEST(LuaBitSetTimeTypesRegistrationTest, EngineRegistrationInstallsTheClasses)
{
    qz::engine::base::StaticObjectInitializer lists;
    qz::script::LuaState state(nullptr, nullptr, "global");
    lists.registerAllToLua(&state);
    lua_State* L = state.getLuaState();
    const char* chunk = R"lua(
        assert(tostring(Time('20000')) == "Time('3616.000000')")
        assert(BitSet('LuaTestFlags{ a = 0 }'):isBitSet(0) == false)
        assert(type(BitSet.clearBit) == 'function' and type(Time.getMilliseconds) == 'function')
        assert(type(LuaBindWrapper.isConnected) == 'function' and LuaBindWrapper.__call == nil)
    )lua";
    EXPECT_EQ(luaL_dostring(L, chunk), 0) << lua_tostring(L, -1);
}

} // namespace
