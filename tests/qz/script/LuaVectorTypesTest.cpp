#include "qz/script/LuaVectorTypes.h"

#include "qz/engine/base/StaticObjectInitializer.h"
#include "qz/math/Quaternion.h"
#include "qz/math/Vec2.h"
#include "qz/math/Vec3.h"
#include "qz/script/LuaState.h"

#include "LuaTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace qz::script::test;
using Vec3f = qz::math::Vec3<float>;
using Quatf = qz::math::Quaternion<float>;

class LuaVectorTypesTest : public ::testing::Test
{
protected:
    LuaVectorTypesTest()
    {
        qz::script::registerVC2ToLua(lua.L);
        qz::script::registerVC3ToLua(lua.L);
        qz::script::registerVC4ToLua(lua.L);
        qz::script::registerQUATToLua(lua.L);
        qz::script::registerVectorConstants(lua.L);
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

struct ErrorCase
{
    const char* chunk;
    const char* message;
};

void expectErrors(RawLuaState& lua, std::initializer_list<ErrorCase> cases)
{
    for (const ErrorCase& c : cases)
    {
        const std::string error = lua.run(c.chunk);
        EXPECT_TRUE(endsWith(error, c.message)) << c.chunk << " gave: " << error;
    }
}

TEST_F(LuaVectorTypesTest, ConstructorsMakeTheListedValues)
{
    expectEvaluations(lua, {
                                   {"VC2()", "VC2(0, 0)"},
                                   {"VC2(1.5, -2)", "VC2(1.5, -2)"},
                                   {"VC2('3', 4)", "VC2(3, 4)"},
                                   {"VC3()", "VC3(0, 0, 0)"},
                                   {"VC3(1, 0.5, 100)", "VC3(1, 0.5, 100)"},
                                   {"VC4()", "VC4(0, 0, 0, 0)"},
                                   {"VC4(1, 2, 3, 4)", "VC4(1, 2, 3, 4)"},
                                   {"QUAT()", "QUAT(0, 0, 0, 1)"},
                                   {"QUAT(1, 2, 3, 4)", "QUAT(1, 2, 3, 4)"},
                                   {"QUAT(0.00005, 0, 0)", "QUAT(0, 0, 0, 1)"},
                                   {"QUAT(VC3(0, 0, 2), 0)", "QUAT(0, 0, 0, 1)"},
                                   {"QUAT(VC3(0, 0, 2), math.pi).z", "2"},
                           });
}

TEST_F(LuaVectorTypesTest, ConstructorWithoutMatchingOverloadFails)
{
    expectErrors(lua, {
                              {"VC2(1)", "Could not find a valid overload for constructor VC2."},
                              {"VC3(1, 2, 'a')", "Could not find a valid overload for constructor VC3."},
                              {"VC4(1, 2, 3)", "Could not find a valid overload for constructor VC4."},
                              {"QUAT(VC2(), 1)", "Could not find a valid overload for constructor QUAT."},
                              {"QUAT(nil, 1)", "Could not find a valid overload for constructor QUAT."},
                      });
}

TEST_F(LuaVectorTypesTest, TextRoundsToFourDecimalsAndDropsTrailingZeros)
{
    expectEvaluations(lua, {
                                   {"VC3(12345.6, 0, 0)", "VC3(12346, 0, 0)"},
                                   {"VC3(1.23456, -0.000004, 1234.56)", "VC3(1.2346, 0, 1234.6)"},
                                   {"VC2(0.1, -99.99)", "VC2(0.1, -99.99)"},
                                   {"VC2(0/0, 1/0)", "VC2(nan, inf)"},
                                   {"QUAT(0.5, -1e-7, 0, 1)", "QUAT(0.5, -1e-07, 0, 1)"},
                           });
    // Only enormous components reach the VC4 limit of 64 characters.
    EXPECT_EQ(lua.eval("#tostring(VC4(1e30, 1e30, 1e30, 1e30))"), "64");
}

TEST_F(LuaVectorTypesTest, FieldsReadAndWriteComponents)
{
    expectEvaluations(lua, {
                                   {"VC4(1, 2, 3, 4).w", "4"},
                                   {"QUAT().w", "1"},
                                   {"VC3(1, 2, 3)[1]", "nil"},
                                   {"VC3(1, 2, 3)['']", "nil"},
                                   {"type(VC3().normalize)", "function"},
                                   {"VC2().getDotWith", "nil"},
                                   {"VC4().getSquareLength", "nil"},
                                   {"QUAT().normalize", "nil"},
                           });
    EXPECT_EQ(lua.run("v = VC4(); v.w = 5; v.x = '2'; assert(v == VC4(2, 0, 0, 5))"), "");
    EXPECT_EQ(lua.run("q = QUAT(); q.x = 0.25; assert(q.x == 0.25)"), "");
}

TEST_F(LuaVectorTypesTest, FieldErrorsNameTheProblem)
{
    expectErrors(lua, {
                              {"VC3.zero.x = 1", "Called vector setter for a const vector"},
                              {"local v = VC3(); v.xy = 1", "Vector has no member xy"},
                              {"local v = VC3(); v.q = 1", "Vector has no member q"},
                              {"local v = VC3(); v.w = 1", "Vector has no member w"},
                              {"local v = VC3(); v[''] = 1", "Vector has no member "},
                              {"local v = VC3(); v.x = {}", "Called vector setter with a non-number value"},
                              {"local v = VC3(); v[true] = 1", "Called vector setter with a non-string key"},
                              {"local v = VC3(); local _ = v[true]", "Called vector getter with a non-string key"},
                              {"getmetatable(VC3()).__index(VC2(), 'x')", "Called vector getter for a non-vector"},
                              {"getmetatable(VC3()).__newindex(VC2(), 'x', 1)", "Called vector setter for a non-vector"},
                      });
}

TEST_F(LuaVectorTypesTest, ArithmeticMakesNewValues)
{
    expectEvaluations(lua, {
                                   {"VC2(1, 1) * 2", "VC2(2, 2)"},
                                   {"VC2(1, 2) * VC2(3, 4)", "VC2(3, 8)"},
                                   {"VC3(1, 2, 3) + VC3(1, 1, 1)", "VC3(2, 3, 4)"},
                                   {"VC3(1, 2, 3) - VC3.zero", "VC3(1, 2, 3)"},
                                   {"VC4(1, 2, 3, 4) / 0", "VC4(inf, inf, inf, inf)"},
                                   {"(VC4(0, 0, 0, 0) / 0):isNaN()", "true"},
                                   {"VC2(1, 3) / 4", "VC2(0.25, 0.75)"},
                                   {"QUAT(1, 0, 0, 0) * QUAT(0, 1, 0, 0)", "QUAT(0, 0, 1, 0)"},
                                   {"QUAT(1, 2, 3, 4) * 2", "QUAT(2, 4, 6, 8)"},
                           });
    EXPECT_EQ(lua.run("local a = VC3(1, 2, 3); local b = a + VC3(); b.x = 9; assert(a.x == 1)"), "");
}

TEST_F(LuaVectorTypesTest, ArithmeticErrorsNameTheOperation)
{
    expectErrors(lua, {
                              {"local _ = 2 * VC2(1, 1)", "Called vector multiplication for a non-vector (as self)"},
                              {"local _ = VC2(1, 1) * {}",
                               "Called vector multiplication with bad type (not a number and not a vector)"},
                              {"local _ = VC3(1, 0, 0) + QUAT()", "Called vector addition for a non-vector"},
                              {"local _ = 1 + VC3()", "Called vector addition for a non-vector (as self)"},
                              {"local _ = VC3() - 1", "Called vector subtraction for a non-vector"},
                              {"local _ = {} - VC3()", "Called vector subtraction for a non-vector (as self)"},
                              {"local _ = VC3() / VC3()", "Called vector division for a non-number"},
                              {"local _ = 1 / VC3()", "Called vector division for a non-vector (as self)"},
                      });
}

TEST_F(LuaVectorTypesTest, VectorMethods)
{
    expectEvaluations(lua, {
                                   {"VC2(3, 4):getLength()", "5"},
                                   {"VC2(3, 4):getSquareLength()", "25"},
                                   {"VC2(0, 0):getNormalized()", "VC2(0, 0)"},
                                   {"VC2(0, 5):getNormalized()", "VC2(0, 1)"},
                                   {"VC3(2, 3, 6):getLength()", "7"},
                                   {"VC3(1, 2, 3):getDotWith(VC3(4, -5, 6))", "12"},
                                   {"VC3(4, 6, 3):getRangeTo(VC3(2, 3, -3))", "7"},
                                   {"VC3():getNormalizedWithZeroFailsafe(VC3(0, 1, 0))", "VC3(0, 1, 0)"},
                                   {"VC3.zero:getNormalized()", "VC3(0, 0, 0)"},
                                   {"VC4(1, 1, 1, 1):getLength()", "2"},
                                   {"VC4(1, 1, 1, 0/0):isInf()", "false"},
                                   {"VC4(1, 1, 1, 1/0):isInf()", "true"},
                                   {"VC4(1, 1, 1, -1/0):isNaN()", "false"},
                                   {"VC2(0/0, 0):isNaN()", "true"},
                                   {"QUAT(0, 0/0, 0, 1):isNan()", "true"},
                           });
    const char* chunk = R"(
        local v = VC2(0, 0); v:normalize(); assert(v == VC2(0, 0))
        v = VC3(0, 0, 0); v:normalizeWithZeroFailsafe(VC3(0, 0, 1)); assert(v == VC3(0, 0, 1))
        v = VC3(0, 0, 2); v:normalizeWithZeroFailsafe(VC3(1, 0, 0)); assert(v == VC3(0, 0, 1))
        v = VC4(0, 0, 3, 4); v:normalize(); assert(math.abs(v.z - 0.6) < 1e-7 and math.abs(v.w - 0.8) < 1e-7)
        v = VC2(0, 0); v:normalizeWithZeroFailsafe(VC2(1, 0)); assert(v == VC2(1, 0))
    )";
    EXPECT_EQ(lua.run(chunk), "");
}

TEST_F(LuaVectorTypesTest, MethodErrorsFollowTheClosureRules)
{
    expectErrors(lua, {
                              {"VC2(1, 1):getLength(1)", "Function VC2.getLength expects 0 arguments, received 1."},
                              {"VC3.zero:normalize()",
                               "Function VC3.normalize called for object of invalid type. Object must not be const."},
                              {"VC3.getLength(VC2())", "Function VC3.getLength called for object of invalid type."},
                              {"VC3.getLength(nil)", "Function VC3.getLength called for object of invalid type."},
                              {"VC3():getDotWith(VC2())", "Function VC3.getDotWith argument 1 is of invalid type 'VC2'."},
                              {"VC3():getDotWith(nil)", "Function VC3.getDotWith argument 1 is of invalid type 'nil'."},
                              {"QUAT():makeFromAngles(1, {}, 2)",
                               "Function QUAT.makeFromAngles argument 2 is of invalid type 'table'."},
                              {"QUAT.identity:makeFromAngles(1, 2, 3)",
                               "Function QUAT.makeFromAngles called for object of invalid type. Object must not be const."},
                      });
}

TEST_F(LuaVectorTypesTest, QuaternionMethods)
{
    expectEvaluations(lua, {
                                   {"QUAT():getRotated(VC3(1, 2, 3))", "VC3(1, 2, 3)"},
                                   {"QUAT(0, 0, math.pi / 2):getRotated(VC3(1, 0, 0))", "VC3(0, -1, 0)"},
                                   {"QUAT(1, 2, 3, 4):getInverse()", "QUAT(-1, -2, -3, 4)"},
                                   {"QUAT(0.3, -0.7, 0.2):getEulerAngles()", "VC3(0.3, -0.7, 0.2)"},
                                   {"QUAT(0.4, 0.3, math.pi / 2):getEulerAngles()", "VC3(0, -0.1, 1.5708)"},
                           });
    EXPECT_EQ(lua.run("local q = QUAT(); q:makeFromAngles(0, 0, math.pi / 2); assert(q == QUAT(0, 0, math.pi / 2))"),
              "");
    EXPECT_EQ(lua.run("local v = VC3(1, 0, 0); local r = QUAT():getRotated(v); r.x = 5; assert(v.x == 1)"), "");
}

TEST_F(LuaVectorTypesTest, EqualityPerType)
{
    expectEvaluations(lua, {
                                   {"QUAT(0, 0, 0, 1) == QUAT(0, 0, 0, -1)", "true"},
                                   {"QUAT(0, 0, 0, 1) == QUAT(0.00005, 0, 0, 1)", "true"},
                                   {"QUAT(0, 0, 0, 1) == QUAT(0.0002, 0, 0, 1)", "false"},
                                   {"QUAT.identity == QUAT()", "true"},
                                   {"VC3.zero == VC3()", "true"},
                                   {"VC2(1, 2) == VC2(1, 2.5)", "false"},
                                   {"VC2(0/0, 0) == VC2(0/0, 0)", "false"},
                                   {"(function() local v = VC2(0/0, 0) return v == v end)()", "true"},
                           });
    expectErrors(lua, {{"local _ = VC2(1, 2) == VC3(1, 2, 0)", "Comparison with VC3 and VC2 not supported."}});
}

TEST_F(LuaVectorTypesTest, EngineValuesCrossTheBinding)
{
    static const Vec3f engineOwned(1.0f, 2.0f, 3.0f);
    qz::script::pushConstVC3(lua.L, &engineOwned);
    lua_setglobal(lua.L, "owned");
    EXPECT_TRUE(endsWith(lua.run("owned.x = 5"), "Called vector setter for a const vector"));
    EXPECT_EQ(lua.eval("owned + VC3(1, 1, 1)"), "VC3(2, 3, 4)");

    qz::script::pushQUATCopy(lua.L, Quatf(0.0f, 0.0f, 1.0f, 0.0f));
    lua_setglobal(lua.L, "copied");
    EXPECT_EQ(lua.run("copied.w = 0.5"), "");
    EXPECT_EQ(lua.eval("copied"), "QUAT(0, 0, 1, 0.5)");

    qz::script::pushConstVC3(lua.L, nullptr);
    EXPECT_TRUE(lua_isnil(lua.L, -1));
    lua_pop(lua.L, 1);

    Vec3f read;
    EXPECT_EQ(lua.run("value = VC3(4, 5, 6)"), "");
    lua_getglobal(lua.L, "value");
    EXPECT_TRUE(qz::script::readVC3(lua.L, -1, read));
    EXPECT_EQ(read, Vec3f(4.0f, 5.0f, 6.0f));
    lua_pop(lua.L, 1);
    for (const char* notAVC3 : {"nil", "VC2(1, 2)", "7"})
    {
        EXPECT_EQ(lua.run((std::string("value = ") + notAVC3).c_str()), "");
        lua_getglobal(lua.L, "value");
        EXPECT_FALSE(qz::script::readVC3(lua.L, -1, read)) << notAVC3;
        lua_pop(lua.L, 1);
    }
}

TEST_F(LuaVectorTypesTest, SecondRegistrationChangesNothing)
{
    RecordingLogger logger;
    for (int i = 0; i < 5; ++i)
        qz::script::registerQUATToLua(lua.L);
    EXPECT_TRUE(logger.lines.empty());
    EXPECT_EQ(lua.eval("QUAT(VC3(1, 0, 0), 0)"), "QUAT(0, 0, 0, 1)");
}

TEST_F(LuaVectorTypesTest, ValuePushedBeforeRegistrationGetsTheOperators)
{
    RawLuaState fresh;
    qz::script::pushVC2Copy(fresh.L, qz::math::Vec2<float>(1.0f, 2.0f));
    lua_setglobal(fresh.L, "early");
    qz::script::registerVC2ToLua(fresh.L);
    EXPECT_EQ(fresh.eval("early + VC2(1, 1)"), "VC2(2, 3)");
}

} // namespace

namespace {

TEST(LuaVectorTypesRegistrationTest, EngineRegistrationInstallsTypesAndConstants)
{
    qz::engine::base::StaticObjectInitializer lists;
    qz::script::LuaState state(nullptr, nullptr, "global");
    lists.registerAllToLua(&state);
    lua_State* L = state.getLuaState();
    const char* chunk = R"(
        assert(tostring(VC2(1, 2)) == 'VC2(1, 2)')
        assert(tostring(VC4(1, 2, 3, 4)) == 'VC4(1, 2, 3, 4)')
        assert(VC3.zero == VC3(0, 0, 0) and QUAT.identity == QUAT(0, 0, 0, 1))
        assert(not pcall(function() QUAT.identity.w = 2 end))
    )";
    EXPECT_EQ(luaL_dostring(L, chunk), 0) << lua_tostring(L, -1);
}

} // namespace
