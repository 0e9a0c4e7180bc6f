#include "qz/engine/base/ObjectProperty.h"

#include "PropertyTestClasses.h"
#include "qz/engine/base/PropertyArray.h"
#include "qz/engine/base/objectbase/ObjectClass.h"
#include "qz/script/LuaBitSetTimeTypes.h"
#include "qz/script/LuaTestSupport.h"
#include "qz/script/LuaValueTypes.h"
#include "qz/script/LuaVectorTypes.h"
#include "qz/script/ScriptObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using qz::engine::base::ObjectProperty;
using qz::engine::base::test::Door;
using qz::script::ScriptObject;

class ObjectPropertyLuaTest : public ::testing::Test
{
protected:
    ObjectPropertyLuaTest()
    {
        Door::ensureRegistered();
        qz::script::registerVC3ToLua(lua.L);
        qz::script::registerUHToLua(lua.L);
        qz::script::registerQUATToLua(lua.L);
        qz::script::registerGUIDToLua(lua.L);
        qz::script::registerCOLToLua(lua.L);
        qz::script::registerStateContextHandleToLua(lua.L);
        qz::script::registerTimeToLua(lua.L);
        qz::script::registerHandleConstants(lua.L);
        qz::engine::base::registerPropertyArrayClasses(lua.L);
    }

    ObjectProperty& property(const char* name) { return qz::engine::base::test::doorProperty(name); }

    ScriptObject evaluate(const char* expression)
    {
        const std::string chunk = std::string("return ") + expression;
        EXPECT_EQ(luaL_dostring(lua.L, chunk.c_str()), 0) << expression;
        ScriptObject value;
        value.setFromTop(lua.L);
        return value;
    }

    /// Sets the property from the expression; whether it was accepted.
    bool set(const char* name, const char* expression) { return property(name).setFromLua(&door, evaluate(expression)); }

    /// The property's script value, stored as the global "value", as text.
    std::string pushed(const char* name)
    {
        ScriptObject::setGlobal("value", property(name).pushToLua(&door, lua.L));
        return lua.eval("value");
    }

    qz::script::test::RawLuaState lua;
    Door door;
};

TEST_F(ObjectPropertyLuaTest, NumbersAreNarrowedToFloatAndTruncated)
{
    const struct
    {
        const char* property;
        const char* expression;
        const char* text;
    } cases[] = {
        {"Count", "2.9", "2"},         {"Count", "-1.5", "-1"},      {"Count", "16777217", "16777216"},
        {"Count", "'12'", "12"},       {"Level", "300", "44"},       {"Width", "-40000.7", "25536"},
        {"Mask", "-1", "4294967296"},  {"MinHealth", "0.1", "0.10000000149012"},
    };
    for (const auto& c : cases)
    {
        EXPECT_TRUE(set(c.property, c.expression)) << c.property << " = " << c.expression;
        EXPECT_EQ(pushed(c.property), c.text) << c.property << " = " << c.expression;
    }
}

TEST_F(ObjectPropertyLuaTest, ValuesOfOtherKindsAreRefusedAndChangeNothing)
{
    door.setCount(5);
    door.setLabel("kept");
    const struct
    {
        const char* property;
        const char* expression;
    } cases[] = {
        {"Count", "'x'"},         {"Count", "{}"},          {"MinHealth", "'1'"},   {"Open", "1"},
        {"Label", "12"},          {"Label", "VC3(1,2,3)"},  {"Position", "1"},      {"Position", "UH('1')"},
        {"Target", "5"},          {"Codes", "{1, 2}"},      {"Codes", "FloatPropertyArray({1})"},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(set(c.property, c.expression)) << c.property << " = " << c.expression;
    EXPECT_EQ(door.getCount(), 5);
    EXPECT_STREQ(door.getLabel().getChars(), "kept");
    EXPECT_TRUE(door.changedProperties.empty());
}

TEST_F(ObjectPropertyLuaTest, AcceptedValuesGoThroughTheNotifyingSet)
{
    EXPECT_TRUE(set("Open", "true"));
    EXPECT_TRUE(door.getOpen());
    EXPECT_TRUE(set("Open", "nil"));
    EXPECT_FALSE(door.getOpen());
    EXPECT_TRUE(set("Position", "VC3(1, 2.5, -3)"));
    EXPECT_EQ(pushed("Position"), "VC3(1, 2.5, -3)");
    EXPECT_TRUE(set("Label", "'left'"));
    EXPECT_EQ(pushed("Label"), "left");
    EXPECT_TRUE(set("Target", "UH('0x20000001')"));
    EXPECT_EQ(pushed("Target"), "UH('0x20000001')");
    EXPECT_TRUE(set("Codes", "IntPropertyArray({3, 1.9, -2.7})"));
    EXPECT_EQ(pushed("Codes"), "IntPropertyArray({3, 1, -2})");
    EXPECT_EQ(door.changedProperties.size(), 6u);
}

TEST_F(ObjectPropertyLuaTest, BoundValueKindsTakeAndGiveTheirScriptClasses)
{
    const struct
    {
        const char* property;
        const char* expression;
        const char* text;
    } cases[] = {
        {"Key", "GUID('0x5','0x6','0x00770000','0x00003300')",
         "GUID('0x00000005','0x00000006','0x00770000','0x00003300')"},
        {"Link", "StateContextHandle(UH('1'), UH('2'))", "StateContextHandle(UH('0x00000001'), UH('0x00000002'))"},
        {"OpenedAt", "Time('16385.5')", "Time('1.500000')"},
        {"Color", "COL(1, 0.5, 0)", "COL(1, 0.5, 0)"},
        {"Rotation", "QUAT(0, 0, 0, 1)", "QUAT(0, 0, 0, 1)"},
    };
    for (const auto& c : cases)
    {
        EXPECT_TRUE(set(c.property, c.expression)) << c.expression;
        EXPECT_EQ(pushed(c.property), c.text) << c.expression;
        EXPECT_FALSE(set(c.property, "VC3(1, 2, 3)")) << c.property;
    }
}

TEST_F(ObjectPropertyLuaTest, PushedValuesAreCopiesTheScriptCannotChange)
{
    qz::engine::base::IntPropertyArray codes;
    codes.pushBack(1);
    door.setCodes(codes);
    ScriptObject::setGlobal("codes", property("Codes").pushToLua(&door, lua.L));
    EXPECT_TRUE(qz::script::test::endsWith(lua.run("codes:set(0, 5)"), "Object must not be const."));
    ScriptObject::setGlobal("position", property("Position").pushToLua(&door, lua.L));
    ASSERT_EQ(lua.run("position.x = 9"), "");
    EXPECT_EQ(door.getPosition().x, 0.0f);

    // The view stays valid after its object is gone.
    {
        auto other = std::make_unique<Door>();
        other->setCodes(codes);
        ScriptObject::setGlobal("orphan", property("Codes").pushToLua(other.get(), lua.L));
    }
    EXPECT_EQ(lua.eval("orphan:get(0)"), "1");
}

} // namespace
