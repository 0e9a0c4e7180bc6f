#include "qz/engine/base/PropertyArray.h"

#include "qz/script/LuaValueTypes.h"
#include "qz/script/LuaVectorTypes.h"
#include "qz/script/ScriptClass.h"
#include "qz/script/ScriptObject.h"

#include "../../script/LuaTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>

namespace {

using namespace qz::engine::base;
using qz::engine::base::handle::UH;
using qz::math::Color3;
using qz::math::Quaternion;
using qz::math::Vec3;
using qz::script::test::endsWith;
using qz::script::test::RawLuaState;
using qz::string::DynamicString;
using qz::string::StringRecord;
using qz::string::TemporaryHeapString;

std::int16_t referenceCount(const DynamicString& text)
{
    return StringRecord::getCount(text.getChars());
}

template <typename T>
std::string textOf(const PropertyArray<T>& array)
{
    std::ostringstream out;
    PropertyArray<T>::writeText(out, array);
    return out.str();
}

// ---- The value type ----------------------------------------------------------------------

TEST(PropertyArrayValueTest, OutOfRangeReadsGiveTheZeroValueAndWritesAreIgnored)
{
    QUATPropertyArray rotations;
    rotations.pushBack(Quaternion<float>(1.0f, 0.0f, 0.0f, 0.0f));
    const Quaternion<float> zero = rotations.getForLua(1);
    EXPECT_EQ(zero.w, 1.0f);
    EXPECT_EQ(zero.x, 0.0f);
    // A negative index from a script arrives as a huge unsigned one.
    EXPECT_EQ(rotations.getForLua(0xFFFFFFFFu).w, 1.0f);
    rotations.setForLua(1, Quaternion<float>(0.0f, 1.0f, 0.0f, 0.0f));
    EXPECT_EQ(rotations.getSize(), 1u);

    COLPropertyArray colours;
    EXPECT_EQ(colours.getForLua(0), Color3<float>(1.0f, 1.0f, 1.0f));
    IntPropertyArray ints;
    EXPECT_EQ(ints.getForLua(0), 0);
    EXPECT_TRUE(DynamicStringPropertyArray().getForLua(3).isEmpty());
    EXPECT_TRUE(TemporaryHeapStringPropertyArray().getForLua(3).isEmpty());
}

TEST(PropertyArrayValueTest, ResizeFillsWithTheZeroValueAndGrowsExactly)
{
    VC3PropertyArray vectors;
    ASSERT_TRUE(vectors.resize(3));
    EXPECT_EQ(vectors.getSize(), 3u);
    EXPECT_EQ(vectors.getVector().capacity(), 3u);
    for (std::uint32_t i = 0; i < 3; ++i)
        EXPECT_EQ(vectors[i], Vec3<float>(0.0f, 0.0f, 0.0f));

    COLPropertyArray colours;
    ASSERT_TRUE(colours.resize(2));
    EXPECT_EQ(colours[1], Color3<float>(1.0f, 1.0f, 1.0f));
}

TEST(PropertyArrayValueTest, ResizeRefusesCountsBeyondTheSignedRange)
{
    IntPropertyArray ints;
    ints.pushBack(7);
    EXPECT_FALSE(ints.resize(0xFFFFFFFFu));
    EXPECT_FALSE(ints.resize(0x80000000u));
    ASSERT_EQ(ints.getSize(), 1u);
    EXPECT_EQ(ints[0], 7);
}

TEST(PropertyArrayValueTest, StringElementsHoldOneReferenceEach)
{
    const DynamicString text("PropertyArrayValueTest reference text");
    const std::int16_t before = referenceCount(text);
    {
        DynamicStringPropertyArray names;
        names.pushBack(text);
        names.pushBack(text);
        names.pushBack(text);
        EXPECT_EQ(referenceCount(text), before + 3);
        DynamicStringPropertyArray copy(names);
        EXPECT_EQ(referenceCount(text), before + 6);
        // Shrinking releases the dropped elements.
        ASSERT_TRUE(names.resize(1));
        EXPECT_EQ(referenceCount(text), before + 4);
        names.setForLua(0, DynamicString("PropertyArrayValueTest other text"));
        EXPECT_EQ(referenceCount(text), before + 3);
        names.setForLua(0, names[0]); // an element set to itself stays valid
        EXPECT_EQ(names[0], "PropertyArrayValueTest other text");
    }
    EXPECT_EQ(referenceCount(text), before);
}

TEST(PropertyArrayValueTest, CopiesOwnTheirHeapStrings)
{
    TemporaryHeapStringPropertyArray texts;
    texts.pushBack(TemporaryHeapString("abc"));
    TemporaryHeapStringPropertyArray copy(texts);
    texts[0].appendText("def");
    EXPECT_TRUE(copy[0] == "abc");
    EXPECT_NE(copy[0].getChars(), texts[0].getChars());
}

TEST(PropertyArrayValueTest, EqualityFollowsTheElementKind)
{
    QUATPropertyArray q;
    QUATPropertyArray negated;
    q.pushBack(Quaternion<float>(0.5f, 0.5f, 0.5f, 0.5f));
    negated.pushBack(Quaternion<float>(-0.5f, -0.5f, -0.5f, -0.5f));
    EXPECT_TRUE(q == negated);
    negated[0].x = -0.4f;
    EXPECT_FALSE(q == negated);
    QUATPropertyArray close;
    close.pushBack(Quaternion<float>(0.50005f, 0.5f, 0.5f, 0.5f));
    EXPECT_TRUE(q == close);

    FloatPropertyArray nan;
    nan.pushBack(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FALSE(nan == nan);

    IntPropertyArray shortInts;
    IntPropertyArray longInts;
    shortInts.pushBack(1);
    longInts.pushBack(1);
    longInts.pushBack(2);
    EXPECT_FALSE(shortInts == longInts);
    EXPECT_TRUE(IntPropertyArray() == IntPropertyArray());

    TemporaryHeapStringPropertyArray a;
    TemporaryHeapStringPropertyArray b;
    a.pushBack(TemporaryHeapString("same"));
    b.pushBack(TemporaryHeapString("same"));
    EXPECT_TRUE(a == b);
}

TEST(PropertyArrayValueTest, TextFormQuotesStringsAndNamesTheNoneHandle)
{
    DynamicStringPropertyArray names;
    names.pushBack(DynamicString("a\"b\\c"));
    EXPECT_EQ(textOf(names), "DynamicStringPropertyArray({\"a\\\"b\\\\c\"})");

    // A line break would end the Lua string: it is escaped.
    TemporaryHeapStringPropertyArray lines;
    lines.pushBack(TemporaryHeapString("a\nb"));
    EXPECT_EQ(textOf(lines), "TemporaryHeapStringPropertyArray({\"a\\010b\"})");

    UHPropertyArray handles;
    handles.pushBack(UH());
    handles.pushBack(UH(0x1234));
    EXPECT_EQ(textOf(handles), "UHPropertyArray({UH_NONE, UH('0x00001234')})");
    EXPECT_EQ(textOf(UHPropertyArray()), "UHPropertyArray({})");

    FloatPropertyArray floats;
    floats.pushBack(0.1f);
    floats.pushBack(2.5f);
    floats.pushBack(1234567.0f);
    EXPECT_EQ(textOf(floats), "FloatPropertyArray({0.1, 2.5, 1.23457e+06})");
}

// ---- Lua ---------------------------------------------------------------------------------

class PropertyArrayLuaTest : public ::testing::Test
{
protected:
    PropertyArrayLuaTest()
    {
        qz::script::registerVC2ToLua(lua.L);
        qz::script::registerVC3ToLua(lua.L);
        qz::script::registerVC4ToLua(lua.L);
        qz::script::registerQUATToLua(lua.L);
        qz::script::registerUHToLua(lua.L);
        qz::script::registerCOLToLua(lua.L);
        qz::script::registerStateContextHandleToLua(lua.L);
        qz::script::registerGlobalContextHandleToLua(lua.L);
        qz::script::registerHandleConstants(lua.L);
        registerPropertyArrayClasses(lua.L);
    }

    /// Runs code that must fail; the error text.
    std::string error(const char* code)
    {
        const std::string text = lua.run(code);
        EXPECT_FALSE(text.empty()) << code;
        return text;
    }

    RawLuaState lua;
};

struct EvalCase
{
    const char* expression;
    const char* expected;
};

TEST_F(PropertyArrayLuaTest, ScriptsBuildReadAndChangeArrays)
{
    const EvalCase cases[] = {
            {"IntPropertyArray({1, 2, 3})", "IntPropertyArray({1, 2, 3})"},
            {"IntPropertyArray({})", "IntPropertyArray({})"},
            {"IntPropertyArray(nil)", "IntPropertyArray({})"},
            {"IntPropertyArray(nil):getSize()", "0"},
            {"IntPropertyArray({}):isEmpty()", "true"},
            {"IntPropertyArray({4}):isEmpty()", "false"},
            {"IntPropertyArray({3, 1.9, -2.7})", "IntPropertyArray({3, 1, -2})"},
            {"IntPropertyArray({1, '2'})", "IntPropertyArray({1, 2})"},
            {"DynamicStringPropertyArray({'a', 5})", "DynamicStringPropertyArray({\"a\", \"5\"})"},
            {"IntPropertyArray({5, 6}):get(1)", "6"},
            {"VC3PropertyArray({VC3(1, 2, 3)}):get(0)", "VC3(1, 2, 3)"},
            {"QUATPropertyArray({}):get(0)", "QUAT(0, 0, 0, 1)"},
            {"COLPropertyArray({}):get(-1)", "COL(1, 1, 1)"},
            {"IntPropertyArray({9}):get(-1)", "0"},
            {"IntPropertyArray({9}):get(1)", "0"},
            {"DynamicStringPropertyArray({'x'}):get(1)", ""},
            {"UHPropertyArray({UH('5')}):get(0)", "UH('0x00000005')"},
            {"StateContextHandlePropertyArray({StateContextHandle(UH_NONE, UH('2'))})",
             "StateContextHandlePropertyArray({StateContextHandle(UH_NONE, UH('0x00000002'))})"},
            {"GlobalContextHandlePropertyArray({}):get(0)",
             "GlobalContextHandle(UH_NONE, StateContextHandle(UH_NONE, UH_NONE))"},
            {"VC4PropertyArray({VC4(1, 2, 3, 4)}):getSize()", "1"},
            {"VC2PropertyArray({VC2(1, 2)})", "VC2PropertyArray({VC2(1, 2)})"},
            {"FloatPropertyArray({0.5, 2})", "FloatPropertyArray({0.5, 2})"},
    };
    for (const EvalCase& c : cases)
        EXPECT_EQ(lua.eval(c.expression), c.expected) << c.expression;
}

TEST_F(PropertyArrayLuaTest, SetAndResizeChangeTheScriptsOwnArray)
{
    ASSERT_EQ(lua.run("a = IntPropertyArray({1, 2})\n"
                      "a:set(0, 7)\n"
                      "a:set(2, 9)\n"  // out of range: ignored
                      "a:set(-1, 9)\n" // negative: out of range
                      "v = VC3PropertyArray({})\n"
                      "v:resize(3)\n"
                      "c = COLPropertyArray({})\n"
                      "c:resize(2)\n"
                      "s = DynamicStringPropertyArray({'a', 'b', 'c'})\n"
                      "s:resize(1)\n"
                      "s:set(0, 12)\n"),
              "");
    EXPECT_EQ(lua.eval("a"), "IntPropertyArray({7, 2})");
    EXPECT_EQ(lua.eval("v"), "VC3PropertyArray({VC3(0, 0, 0), VC3(0, 0, 0), VC3(0, 0, 0)})");
    EXPECT_EQ(lua.eval("c"), "COLPropertyArray({COL(1, 1, 1), COL(1, 1, 1)})");
    EXPECT_EQ(lua.eval("s"), "DynamicStringPropertyArray({\"12\"})");
}

TEST_F(PropertyArrayLuaTest, ElementsReadAreCopies)
{
    ASSERT_EQ(lua.run("a = VC3PropertyArray({VC3(1, 2, 3)})\n"
                      "local v = a:get(0)\n"
                      "v.x = 5\n"),
              "");
    EXPECT_EQ(lua.eval("a:get(0)"), "VC3(1, 2, 3)");
}

TEST_F(PropertyArrayLuaTest, ConstructorRefusesValuesOfTheWrongKind)
{
    EXPECT_TRUE(endsWith(error("IntPropertyArray({1, 'x'})"),
                         "qz::engine::base::PropertyArray<int>::PropertyArray - Invalid type in IntPropertyArray "
                         "constructor"));
    EXPECT_TRUE(endsWith(error("UHPropertyArray({UH('1'), VC3(0, 0, 0)})"),
                         "qz::engine::base::PropertyArray<struct qz::engine::base::handle::UH>::PropertyArray - "
                         "Invalid type in UHPropertyArray constructor"));
    EXPECT_TRUE(endsWith(error("FloatPropertyArray({'1'})"), "Invalid type in FloatPropertyArray constructor"));
    // A value that is no table is not traversed.
    EXPECT_TRUE(endsWith(error("IntPropertyArray(5)"), "Invalid type in IntPropertyArray constructor"));
    EXPECT_TRUE(endsWith(error("IntPropertyArray()"), "Could not find a valid overload for constructor IntPropertyArray."));
    EXPECT_TRUE(endsWith(error("IntPropertyArray({}, {})"),
                         "Could not find a valid overload for constructor IntPropertyArray."));
}

TEST_F(PropertyArrayLuaTest, FunctionsCheckCountIndexValueAndArrayInThatOrder)
{
    ASSERT_EQ(lua.run("a = IntPropertyArray({1})\n"
                      "u = UHPropertyArray({})\n"
                      "f = FloatPropertyArray({})\n"),
              "");
    const EvalCase cases[] = {
            {"a:get()", "Function IntPropertyArray.get expects 1 arguments, received 0."},
            {"IntPropertyArray.getSize()", "Function IntPropertyArray.getSize expects 0 arguments, received -1."},
            {"a:set(0)", "Function IntPropertyArray.set expects 2 arguments, received 1."},
            {"a:get('x')", "Function IntPropertyArray.get argument 1 is of invalid type 'string'."},
            {"a:resize(nil)", "Function IntPropertyArray.resize argument 1 is of invalid type 'nil'."},
            {"u:set(0, VC3(0, 0, 0))", "Function UHPropertyArray.set argument 2 is of invalid type 'VC3'."},
            {"u:set(0, nil)", "Function UHPropertyArray.set argument 2 is of invalid type 'nil'."},
            // A bad index is reported before a bad array.
            {"IntPropertyArray.get(nil, 'x')", "Function IntPropertyArray.get argument 1 is of invalid type 'string'."},
            {"IntPropertyArray.get(f, 0)", "Function IntPropertyArray.get called for object of invalid type."},
            {"IntPropertyArray.isEmpty(5)", "Function IntPropertyArray.isEmpty called for object of invalid type."},
            {"IntPropertyArray.set(nil, 0, 1)",
             "Function IntPropertyArray.set called for object of invalid type. Object must not be const."},
            {"IntPropertyArray.resize(f, 1)",
             "Function IntPropertyArray.resize called for object of invalid type. Object must not be const."},
    };
    for (const EvalCase& c : cases)
    {
        const std::string text = error((std::string("local _ = ") + c.expression).c_str());
        EXPECT_TRUE(endsWith(text, c.expected)) << c.expression << " gave " << text;
    }
}

TEST_F(PropertyArrayLuaTest, NegativeResizeIsRefused)
{
    ASSERT_EQ(lua.run("a = IntPropertyArray({1, 2})"), "");
    EXPECT_TRUE(endsWith(error("a:resize(-1)"), "IntPropertyArray.resize - Invalid count given"));
    EXPECT_EQ(lua.eval("a"), "IntPropertyArray({1, 2})");
    // More than the heap will give: a script error, the array as it was.
    EXPECT_TRUE(endsWith(error("a:resize(2000000000)"),
                         "IntPropertyArray.resize - Not enough memory for the count given"));
    EXPECT_EQ(lua.eval("a"), "IntPropertyArray({1, 2})");
}

TEST_F(PropertyArrayLuaTest, ConstViewsReadButDoNotChange)
{
    IntPropertyArray owned;
    owned.pushBack(4);
    owned.pushBack(5);
    IntPropertyArray::getScriptClass().pushBoundObject(lua.L, &owned, qz::script::BOUND_OBJECT_CONST);
    lua_setglobal(lua.L, "view");
    EXPECT_EQ(lua.eval("view:get(1)"), "5");
    EXPECT_EQ(lua.eval("view:getSize()"), "2");
    EXPECT_EQ(lua.eval("view:isEmpty()"), "false");
    EXPECT_EQ(lua.eval("view"), "IntPropertyArray({4, 5})");
    EXPECT_TRUE(endsWith(error("view:set(0, 1)"),
                         "Function IntPropertyArray.set called for object of invalid type. Object must not be const."));
    EXPECT_TRUE(endsWith(error("view:resize(0)"), "Object must not be const."));
    EXPECT_EQ(owned.getSize(), 2u);
    EXPECT_EQ(owned[0], 4);
    // The script's copy is its own.
    ASSERT_EQ(lua.run("copy = IntPropertyArray({view:get(0)})\ncopy:set(0, 8)"), "");
    EXPECT_EQ(owned[0], 4);
    lua_pushnil(lua.L);
    lua_setglobal(lua.L, "view");
}

TEST_F(PropertyArrayLuaTest, RegisteringTwiceChangesNothing)
{
    ASSERT_EQ(lua.run("marker = IntPropertyArray.get"), "");
    registerPropertyArrayClasses(lua.L);
    EXPECT_EQ(lua.eval("marker == IntPropertyArray.get"), "true");
    // A global of the same name keeps its value.
    RawLuaState other;
    ASSERT_EQ(other.run("FloatPropertyArray = 3"), "");
    registerPropertyArrayClasses(other.L);
    EXPECT_EQ(other.eval("FloatPropertyArray"), "3");
    EXPECT_EQ(other.eval("IntPropertyArray({2})"), "IntPropertyArray({2})");
}

TEST_F(PropertyArrayLuaTest, CollectedArraysReleaseTheirStrings)
{
    const DynamicString text("PropertyArrayLuaTest collected text");
    const std::int16_t before = referenceCount(text);
    ASSERT_EQ(lua.run("s = DynamicStringPropertyArray({'PropertyArrayLuaTest collected text', "
                      "'PropertyArrayLuaTest collected text'})"),
              "");
    EXPECT_EQ(referenceCount(text), before + 2);
    ASSERT_EQ(lua.run("s = nil\ncollectgarbage()\ncollectgarbage()"), "");
    EXPECT_EQ(referenceCount(text), before);
}

TEST_F(PropertyArrayLuaTest, EngineCodeBuildsArraysFromScriptValuesWithoutScriptErrors)
{
    qz::script::ScriptObject table;
    ASSERT_EQ(luaL_loadstring(lua.L, "return {10, 20.7}"), 0);
    ASSERT_EQ(lua_pcall(lua.L, 0, 1, 0), 0);
    table.setFromTop(lua.L);
    const IntPropertyArray built(table);
    ASSERT_EQ(built.getSize(), 2u);
    EXPECT_EQ(built[1], 20);

    IntPropertyArray* created = IntPropertyArray::createFromLua(table);
    ASSERT_NE(created, nullptr);
    EXPECT_TRUE(*created == built);
    delete created;

    qz::script::ScriptObject mixed;
    ASSERT_EQ(luaL_loadstring(lua.L, "return {1, {}}"), 0);
    ASSERT_EQ(lua_pcall(lua.L, 0, 1, 0), 0);
    mixed.setFromTop(lua.L);
    EXPECT_EQ(IntPropertyArray::createFromLua(mixed), nullptr);
    EXPECT_TRUE(IntPropertyArray(mixed).isEmpty());
    EXPECT_EQ(lua_gettop(lua.L), 0);
}

} // namespace
