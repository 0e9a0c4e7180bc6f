#include "qz/script/LuaValueTypes.h"

#include "qz/engine/base/GUID.h"
#include "qz/engine/base/StaticObjectInitializer.h"
#include "qz/engine/base/handle/StateContextHandle.h"
#include "qz/engine/base/handle/UH.h"
#include "qz/engine/base/objectbase/ClassId.h"
#include "qz/engine/base/objectbase/ObjectClass.h"
#include "qz/script/LuaState.h"

#include "LuaTestSupport.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace {

using namespace qz::script::test;
using qz::engine::base::handle::StateContextHandle;
using qz::engine::base::handle::UH;

void registerAll(lua_State* L)
{
    qz::script::registerUHToLua(L);
    qz::script::registerGUIDToLua(L);
    qz::script::registerCOLToLua(L);
    qz::script::registerClassIdToLua(L);
    qz::script::registerObjectClassToLua(L);
    qz::script::registerStateContextHandleToLua(L);
    qz::script::registerGlobalContextHandleToLua(L);
    qz::script::registerHandleConstants(L);
}

class LuaValueTypesTest : public ::testing::Test
{
protected:
    LuaValueTypesTest() { registerAll(lua.L); }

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

TEST_F(LuaValueTypesTest, ConstructorsPrintAsTheirOwnCalls)
{
    expectEvaluations(lua, {
                                   {"COL(1, 0.5, 0)", "COL(1, 0.5, 0)"},
                                   {"COL('2', -0.123456, 1234.56)", "COL(2, -0.1235, 1234.6)"},
                                   {"UH('1A')", "UH('0x0000001A')"},
                                   {"UH_NONE", "UH_NONE"},
                                   {"UH(0)", "UH_NONE"},
                                   {"GUID_NONE", "GUID_NONE"},
                                   {"GUID(GUID_NONE)", "GUID_NONE"},
                                   {"GUID('0x12345678', 'abcdef', '770000', '0X3300')",
                                    "GUID('0x12345678','0x00ABCDEF','0x00770000','0x00003300')"},
                                   {"GUID(GUID('1', '2', '770000', '3300'))",
                                    "GUID('0x00000001','0x00000002','0x00770000','0x00003300')"},
                                   {"StateContextHandle(UH_NONE, UH_NONE)", "StateContextHandle(UH_NONE, UH_NONE)"},
                                   {"GlobalContextHandle(UH('3'), StateContextHandle(UH_NONE, UH('2')))",
                                    "GlobalContextHandle(UH('0x00000003'), StateContextHandle(UH_NONE, "
                                    "UH('0x00000002')))"},
                           });
}

TEST_F(LuaValueTypesTest, HexadecimalTextsReadLikeTheEngineReader)
{
    expectEvaluations(lua, {
                                   {"UH('0x10') == UH('10')", "true"},
                                   {"UH(10)", "UH('0x00000010')"},
                                   {"UH('')", "UH_NONE"},
                                   {"UH('xyz')", "UH_NONE"},
                                   {"UH('  ff zz')", "UH('0x000000FF')"},
                                   {"UH('-1')", "UH('0xFFFFFFFF')"},
                                   {"UH('-0x2')", "UH('0xFFFFFFFE')"},
                                   {"UH('123456789')", "UH('0xFFFFFFFF')"},
                                   // Numbers reach the engine as floats: 2^24 + 1 becomes 2^24.
                                   {"UH(16777217)", "UH('0x16777216')"},
                                   {"UH(0/0)", "UH_NONE"},
                                   // Words that fail the GUID check give the null GUID.
                                   {"GUID('1', '2', '3', '4')", "GUID_NONE"},
                                   {"GUID(1, 2, 'zz', 4)", "GUID_NONE"},
                           });
}

TEST_F(LuaValueTypesTest, MethodsReadTheParts)
{
    lua.run("sch = StateContextHandle(UH('1'), UH('2')) gch = GlobalContextHandle(UH('3'), sch)");
    expectEvaluations(lua, {
                                   {"COL(1, 0.5, 0):getRed()", "1"},
                                   {"COL(1, 0.5, 0):getGreen()", "0.5"},
                                   {"COL(1, 0.5, 0):getBlue()", "0"},
                                   {"COL(0.1, 0, 0):getRed()", "0.10000000149012"},
                                   {"sch:getContextSceneUH()", "UH('0x00000001')"},
                                   {"sch:getUH()", "UH('0x00000002')"},
                                   {"sch:getUH() == UH('2')", "true"},
                                   {"sch:getUH() == sch:getUH()", "true"},
                                   {"gch:getContextStateUH()", "UH('0x00000003')"},
                                   {"gch:getStateHandle()", "StateContextHandle(UH('0x00000001'), UH('0x00000002'))"},
                                   {"gch:getStateHandle() == sch", "true"},
                                   {"gch:getStateHandle():getUH() == UH('2')", "true"},
                           });
}

TEST_F(LuaValueTypesTest, EqualityComparesValues)
{
    expectEvaluations(lua, {
                                   {"COL(1, 2, 3) == COL(1, 2, 3)", "true"},
                                   {"COL(1, 2, 3) == COL(1, 2, 4)", "false"},
                                   {"COL(0/0, 0, 0) == COL(0/0, 0, 0)", "false"},
                                   {"UH('5') == UH('6')", "false"},
                                   {"UH('0') == UH_NONE", "true"},
                                   {"GUID('1', '2', '770000', '3300') == GUID('1', '2', '770000', '3300')", "true"},
                                   {"GUID('1', '2', '770000', '3300') == GUID('1', '3', '770000', '3300')", "false"},
                                   {"GUID('1', '2', '770000', '3300') == GUID_NONE", "false"},
                                   {"StateContextHandle(UH('1'), UH('2')) == StateContextHandle(UH('1'), UH('3'))",
                                    "false"},
                                   {"GlobalContextHandle(UH('1'), StateContextHandle(UH('2'), UH('3'))) == "
                                    "GlobalContextHandle(UH('1'), StateContextHandle(UH('2'), UH('3')))",
                                    "true"},
                                   {"GlobalContextHandle(UH('1'), StateContextHandle(UH('2'), UH('3'))) == "
                                    "GlobalContextHandle(UH('9'), StateContextHandle(UH('2'), UH('3')))",
                                    "false"},
                           });
}

TEST_F(LuaValueTypesTest, WrongCallsRaiseTheBridgeErrors)
{
    struct ErrorCase
    {
        const char* chunk;
        const char* message;
    };
    const ErrorCase cases[] = {
            {"COL()", "Could not find a valid overload for constructor COL."},
            {"COL(1, 2)", "Could not find a valid overload for constructor COL."},
            {"COL('a', 1, 2)", "Could not find a valid overload for constructor COL."},
            {"UH()", "Could not find a valid overload for constructor UH."},
            {"UH({})", "Could not find a valid overload for constructor UH."},
            {"UH('1', '2')", "Could not find a valid overload for constructor UH."},
            {"GUID()", "Could not find a valid overload for constructor GUID."},
            {"GUID(nil)", "Could not find a valid overload for constructor GUID."},
            {"GUID(UH('1'))", "Could not find a valid overload for constructor GUID."},
            {"GUID('1', '2', '3')", "Could not find a valid overload for constructor GUID."},
            {"StateContextHandle(UH('1'))", "Could not find a valid overload for constructor StateContextHandle."},
            {"StateContextHandle(UH('1'), nil)",
             "Could not find a valid overload for constructor StateContextHandle."},
            {"StateContextHandle(UH('1'), GUID_NONE)",
             "Could not find a valid overload for constructor StateContextHandle."},
            {"GlobalContextHandle(UH('1'), UH('2'))",
             "Could not find a valid overload for constructor GlobalContextHandle."},
            {"COL(1, 2, 3):getRed(1)", "Function COL.getRed expects 0 arguments, received 1."},
            {"COL.getGreen(UH('1'))", "Function COL.getGreen called for object of invalid type."},
            {"COL.getBlue(nil)", "Function COL.getBlue called for object of invalid type."},
            {"StateContextHandle.getUH(UH_NONE)", "Function StateContextHandle.getUH called for object of invalid type."},
            {"GlobalContextHandle.getStateHandle(StateContextHandle(UH_NONE, UH_NONE))",
             "Function GlobalContextHandle.getStateHandle called for object of invalid type."},
            {"local x = UH('1') == GUID_NONE", "Comparison with GUID and UH not supported."},
    };
    for (const ErrorCase& c : cases)
    {
        const std::string error = lua.run(c.chunk);
        EXPECT_TRUE(endsWith(error, c.message)) << c.chunk << " gave: " << error;
    }
}

TEST_F(LuaValueTypesTest, ValuesHaveNoFieldsAndClassIdHasNoConstructor)
{
    const char* chunks[] = {
            "local u = UH('1') u.x = 1",
            "local c = COL(1, 2, 3) c.r = 1",
            "UH_NONE.getValue = 1",
            "ClassId()",
            "ObjectClass()",
    };
    for (const char* chunk : chunks)
        EXPECT_NE(lua.run(chunk), "") << chunk;
    expectEvaluations(lua, {{"COL(1, 2, 3).r", "nil"}, {"UH('1').getRed", "nil"}});
}

TEST_F(LuaValueTypesTest, HandleResultsAreConstCopiesThatOutliveTheirSource)
{
    ASSERT_EQ(lua.run("u = StateContextHandle(UH('1'), UH('2')):getUH() "
                      "s = GlobalContextHandle(UH('3'), StateContextHandle(UH('4'), UH('5'))):getStateHandle()"),
              "");
    lua_gc(lua.L, LUA_GCCOLLECT, 0);
    expectEvaluations(lua, {{"u", "UH('0x00000002')"}, {"s:getUH()", "UH('0x00000005')"}});
    for (const char* name : {"u", "s", "UH_NONE", "GUID_NONE"})
    {
        lua_getglobal(lua.L, name);
        const qz::script::BoundObject* bound = qz::script::toBoundObject(lua.L, -1);
        ASSERT_NE(bound, nullptr) << name;
        EXPECT_NE(bound->tag & qz::script::BOUND_OBJECT_CONST, 0u) << name;
        lua_pop(lua.L, 1);
    }
}

TEST_F(LuaValueTypesTest, ClassIdReadsItsCharactersAndComparesByValue)
{
    using qz::engine::base::objectbase::makeClassId;
    using qz::engine::base::objectbase::pushClassIdCopy;
    pushClassIdCopy(lua.L, makeClassId("GAIC"));
    lua_setglobal(lua.L, "a");
    pushClassIdCopy(lua.L, makeClassId("GAIC"));
    lua_setglobal(lua.L, "b");
    pushClassIdCopy(lua.L, makeClassId("AB\0C"));
    lua_setglobal(lua.L, "c");
    expectEvaluations(lua, {
                                   {"a:getString()", "GAIC"},
                                   {"c:getString()", "AB"},
                                   {"a == b", "true"},
                                   {"a == c", "false"},
                           });
    EXPECT_TRUE(endsWith(lua.run("a:getString(1)"), "Function ClassId.getString expects 0 arguments, received 1."));
    EXPECT_TRUE(endsWith(lua.run("ClassId.getString(UH_NONE)"),
                         "Function ClassId.getString called for object of invalid type."));
}

TEST_F(LuaValueTypesTest, ObjectClassesCompareByDescriptor)
{
    // Only the addresses matter to the comparison.
    int first = 0;
    int second = 0;
    qz::script::ScriptClass& scriptClass = qz::engine::base::objectbase::ObjectClass::getScriptClass();
    qz::script::pushConstReference(lua.L, &first, scriptClass);
    lua_setglobal(lua.L, "a");
    qz::script::pushConstReference(lua.L, &first, scriptClass);
    lua_setglobal(lua.L, "b");
    qz::script::pushReference(lua.L, &second, scriptClass);
    lua_setglobal(lua.L, "c");
    expectEvaluations(lua, {{"a == b", "true"}, {"a == c", "false"}});
}

TEST_F(LuaValueTypesTest, NativeReadersAndPushers)
{
    lua_State* L = lua.L;
    qz::script::pushUHCopy(L, UH(0x1234u));
    UH uh;
    EXPECT_TRUE(qz::script::readUH(L, -1, uh));
    EXPECT_EQ(uh.getValue(), 0x1234u);
    lua_pop(L, 1);

    lua.run("sch = StateContextHandle(UH('7'), UH('8'))");
    lua_getglobal(L, "sch");
    StateContextHandle handle;
    EXPECT_TRUE(qz::script::readStateContextHandle(L, -1, handle));
    EXPECT_EQ(handle, (StateContextHandle{UH(7u), UH(8u)}));
    EXPECT_FALSE(qz::script::readUH(L, -1, uh));
    lua_pop(L, 1);

    lua_pushnil(L);
    EXPECT_FALSE(qz::script::readUH(L, -1, uh));
    EXPECT_FALSE(qz::script::readStateContextHandle(L, -1, handle));
    lua_pop(L, 1);
}

TEST_F(LuaValueTypesTest, SecondRegistrationAddsNothing)
{
    RecordingLogger logger;
    for (int i = 0; i < 8; ++i)
        registerAll(lua.L);
    EXPECT_TRUE(logger.lines.empty());
    expectEvaluations(lua, {{"GUID(GUID_NONE)", "GUID_NONE"}, {"UH('1')", "UH('0x00000001')"}});
}

TEST(LuaValueTypesRegistrationTest, EngineRegistrationInstallsTypesAndConstants)
{
    qz::engine::base::StaticObjectInitializer lists;
    qz::script::LuaState state(nullptr, nullptr, "global");
    lists.registerAllToLua(&state);
    lua_State* L = state.getLuaState();
    const char* chunk = R"(
        assert(tostring(UH_NONE) == 'UH_NONE' and tostring(GUID_NONE) == 'GUID_NONE')
        assert(tostring(COL(1, 0.5, 0)) == 'COL(1, 0.5, 0)')
        assert(StateContextHandle(UH_NONE, UH('1')):getUH() == UH('1'))
        assert(GlobalContextHandle(UH_NONE, StateContextHandle(UH_NONE, UH_NONE)) ~= nil)
        assert(type(ClassId.getString) == 'function' and type(ObjectClass) == 'table')
    )";
    EXPECT_EQ(luaL_dostring(L, chunk), 0) << lua_tostring(L, -1);
}

} // namespace
