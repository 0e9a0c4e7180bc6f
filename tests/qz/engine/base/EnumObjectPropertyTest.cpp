#include "qz/engine/base/EnumObjectProperty.h"

#include "PropertyTestClasses.h"
#include "qz/engine/base/ValueTextFormats.h"
#include "qz/engine/base/objectbase/ObjectClass.h"
#include "qz/engine/base/objectbase/PropertyRegistration.h"
#include "qz/engine/base/streambase/ObjectInputStream.h"
#include "qz/engine/base/streambase/TempObjectInputStream.h"
#include "qz/engine/base/streambase/TempObjectOutputStream.h"
#include "qz/script/LuaState.h"
#include "qz/script/LuaTestSupport.h"
#include "qz/script/ScriptObject.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace qz::engine::base::test {

/// A node with an enum member, declared through a registrar of its own in the test below.
class Gate : public TestTreeNode
{
public:
    TestPropertyType getKind() const { return m_kind; }
    void setKind(TestPropertyType kind) { m_kind = kind; }

private:
    TestPropertyType m_kind = TestPropertyType::TypeInt;
};

} // namespace qz::engine::base::test

namespace {

using qz::engine::base::EnumType;
using qz::engine::base::ObjectProperty;
using qz::engine::base::streambase::NAMING_BY_INDEX;
using qz::engine::base::streambase::ObjectInputStream;
using qz::engine::base::streambase::TempObjectInputStream;
using qz::engine::base::streambase::TempObjectOutputStream;
using qz::engine::base::test::Door;
using qz::engine::base::test::TestPropertyType;
using qz::script::test::endsWith;
using qz::script::test::RawLuaState;

using TypeEnum = EnumType<TestPropertyType>;

ObjectProperty& modeProperty()
{
    return qz::engine::base::test::doorProperty("Mode");
}

std::string nameOf(std::int32_t value)
{
    std::ostringstream out;
    TypeEnum::writeName(out, value);
    return out.str();
}

class EnumPropertyLuaTest : public ::testing::Test
{
protected:
    EnumPropertyLuaTest()
    {
        TypeEnum::registerToLua(lua.L);
        EnumType<Door::Mode>::registerToLua(lua.L);
    }

    RawLuaState lua;
};

TEST(EnumPropertyTypeTest, NamesAndValuesComeFromTheDescription)
{
    EXPECT_EQ(TypeEnum::getInfo().getCount(), 5);
    EXPECT_STREQ(TypeEnum::getValueNames()[3], "TypeUH");
    EXPECT_EQ(TypeEnum::getValues()[4], 4);
    EXPECT_STREQ(TypeEnum::getNamespace()[0], "enumtest");
    EXPECT_STREQ(TypeEnum::getNamespace()[1], "");

    EXPECT_EQ(TypeEnum::fromName("TypeFloat"), TestPropertyType::TypeFloat);
    EXPECT_EQ(TypeEnum::fromName("typefloat"), TestPropertyType::TypeInt);
    EXPECT_EQ(TypeEnum::fromName(""), TestPropertyType::TypeInt);

    EXPECT_EQ(nameOf(4), "enumtest.TypeString");
    EXPECT_EQ(nameOf(5), "");
    EXPECT_EQ(nameOf(-1), "");
    std::ostringstream mode;
    EnumType<Door::Mode>::writeName(mode, Door::MODE_LOCKED);
    EXPECT_EQ(mode.str(), "game.test.Door.ModeLocked");
}

TEST_F(EnumPropertyLuaTest, ConstantsConstructorAndToInt)
{
    const struct
    {
        const char* expression;
        const char* text;
    } cases[] = {
        {"enumtest.TypeUH", "enumtest.TypeUH"},
        {"enumtest.TestPropertyType(7)", ""},
        {"enumtest.TestPropertyType(2.9):toInt()", "2"},
        {"enumtest.TestPropertyType(-1.5):toInt()", "-1"},
        {"enumtest.TestPropertyType(2.99999999):toInt()", "3"},
        {"enumtest.TestPropertyType('3'):toInt()", "3"},
        {"enumtest.TypeInt == enumtest.TestPropertyType(0)", "true"},
        {"enumtest.TypeInt == enumtest.TypeBool", "false"},
        {"enumtest.TypeBool:toInt()", "1"},
        {"select('#', enumtest.TestPropertyType.rename(5))", "0"},
        {"game.test.Door.ModeClosed", "game.test.Door.ModeClosed"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lua.eval(c.expression), c.text) << c.expression;
}

TEST_F(EnumPropertyLuaTest, WrongCallsRaiseTheMessages)
{
    EXPECT_TRUE(endsWith(lua.run("return enumtest.TypeInt:toInt(1)"), "toInt expects 0 arguments, received 1."))
        << lua.run("return enumtest.TypeInt:toInt(1)");
    EXPECT_TRUE(endsWith(lua.run("return enumtest.TestPropertyType.toInt(5)"), "toInt called for object of invalid type."))
        << lua.run("return enumtest.TestPropertyType.toInt(5)");
    EXPECT_TRUE(endsWith(lua.run("return enumtest.TypeInt.toInt(game.test.Door.ModeOpen)"),
                         "toInt called for object of invalid type."));
    EXPECT_TRUE(endsWith(lua.run("enumtest.TestPropertyType.rename()"), "rename expects 1 arguments, received 0."))
        << lua.run("enumtest.TestPropertyType.rename()");
    EXPECT_NE(lua.run("return enumtest.TestPropertyType()"), "");
    EXPECT_NE(lua.run("return enumtest.TestPropertyType(1, 2)"), "");
    EXPECT_NE(lua.run("return enumtest.TestPropertyType({})"), "");
}

TEST_F(EnumPropertyLuaTest, SecondRegistrationLeavesTheFirstUntouched)
{
    ASSERT_EQ(lua.run("enumtest.TestPropertyType.marker = 1; enumtest.TypeInt = 'kept'"), "");
    TypeEnum::registerToLua(lua.L);
    EXPECT_EQ(lua.eval("enumtest.TestPropertyType.marker"), "1");
    EXPECT_EQ(lua.eval("enumtest.TypeInt"), "kept");
}

TEST_F(EnumPropertyLuaTest, PropertyTakesOnlyValuesOfItsEnum)
{
    Door::ensureRegistered();
    Door door;
    ObjectProperty& mode = modeProperty();
    auto evaluate = [&](const char* expression) {
        luaL_dostring(lua.L, (std::string("return ") + expression).c_str());
        qz::script::ScriptObject value;
        value.setFromTop(lua.L);
        return value;
    };
    EXPECT_TRUE(mode.setFromLua(&door, evaluate("game.test.Door.ModeLocked")));
    EXPECT_EQ(door.getMode(), Door::MODE_LOCKED);
    EXPECT_EQ(door.changedProperties, std::vector<std::int32_t>{mode.getIndex()});
    EXPECT_FALSE(mode.setFromLua(&door, evaluate("1")));
    EXPECT_FALSE(mode.setFromLua(&door, evaluate("'ModeOpen'")));
    EXPECT_FALSE(mode.setFromLua(&door, evaluate("enumtest.TypeInt")));
    EXPECT_FALSE(mode.setFromLua(&door, qz::script::ScriptObject()));
    EXPECT_EQ(door.getMode(), Door::MODE_LOCKED);
    EXPECT_TRUE(mode.setFromLua(&door, evaluate("game.test.Door.Mode(0)")));
    EXPECT_EQ(door.getMode(), Door::MODE_OPEN);
}

TEST_F(EnumPropertyLuaTest, ValuesOutsideTheEnumPushNil)
{
    Door::ensureRegistered();
    Door door;
    ObjectProperty& mode = modeProperty();
    door.setMode(Door::MODE_CLOSED);
    EXPECT_EQ(qz::engine::base::getValueAsText(mode, &door, lua.L).getChars(), std::string("game.test.Door.ModeClosed"));
    for (int value : {3, -1, 300})
    {
        door.setMode(static_cast<Door::Mode>(value));
        EXPECT_EQ(mode.pushToLua(&door, lua.L).getType(), LUA_TNIL) << value;
        EXPECT_EQ(qz::engine::base::getValueAsText(mode, &door, lua.L).getChars(), std::string("nil")) << value;
    }
}

TEST(EnumPropertyRegistrationTest, DeclaringAnEnumPropertyMakesTheEnumKnownToTheState)
{
    // A registrar of a record of its own: registering whole classes with a Lua state
    // happens once per run and belongs to the class registration's own tests.
    using qz::engine::base::objectbase::ObjectClass;
    using qz::engine::base::test::Gate;
    ObjectClass* record =
        ObjectClass::findOrCreate("Gate", 3, qz::engine::base::objectbase::makeClassId("TGat"), "");
    qz::script::LuaState state(nullptr, nullptr, "enums");
    qz::engine::base::objectbase::ClassRegistrar<Gate> r(&state, *record);
    r.enumProperty("Kind", &Gate::getKind, &Gate::setKind, TestPropertyType::TypeBool, "NoSave");

    lua_State* L = state.getLuaState();
    ASSERT_EQ(luaL_dostring(L, "return tostring(enumtest.TypeString)"), 0);
    EXPECT_STREQ(lua_tostring(L, -1), "enumtest.TypeString");
    lua_pop(L, 1);
    const ObjectProperty* kind = record->getProperty(record->findPropertyIndexByName("Kind"));
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->getValueType(), ObjectProperty::TYPE_ENUM);
    EXPECT_EQ(kind->getFlags(), ObjectProperty::FLAG_NO_SAVE);
    EXPECT_EQ(static_cast<const qz::engine::base::EnumObjectPropertyBase*>(kind)->getDefaultValue(), 1);
    Gate gate;
    const_cast<ObjectProperty*>(kind)->setInt(&gate, 3);
    EXPECT_EQ(gate.getKind(), TestPropertyType::TypeUH);
}

TEST(EnumPropertyStreamTest, OldObjectStreamsCarry32BitsOthersOneByte)
{
    Door::ensureRegistered();
    ObjectProperty& mode = modeProperty();
    const std::vector<std::uint8_t> bytes = {2, 0, 0, 0, 1};
    struct Case
    {
        std::int32_t version;
        Door::Mode value;
        std::uint32_t left;
    };
    for (const Case& c : {Case{12, Door::MODE_LOCKED, 1}, Case{1, Door::MODE_LOCKED, 1},
                          Case{16, Door::MODE_LOCKED, 1}, Case{0, Door::MODE_LOCKED, 4},
                          Case{31, Door::MODE_LOCKED, 4}, Case{17, Door::MODE_LOCKED, 4}})
    {
        Door door;
        ObjectInputStream in(NAMING_BY_INDEX, nullptr, bytes.data(), static_cast<std::uint32_t>(bytes.size()));
        in.setVersion(c.version);
        mode.readValueFromStream(&door, in);
        EXPECT_EQ(door.getMode(), c.value) << c.version;
        EXPECT_EQ(in.getBytesLeft(), c.left) << c.version;
    }
}

TEST(EnumPropertyStreamTest, ValuesAreWrittenAsTheirLowByte)
{
    Door::ensureRegistered();
    ObjectProperty& mode = modeProperty();
    Door door;
    door.setMode(static_cast<Door::Mode>(300));
    TempObjectOutputStream out;
    mode.writeValueToTempStream(&door, out);
    ASSERT_EQ(out.getSize(), 1u);
    EXPECT_EQ(out.getData()[0], 44);
    TempObjectInputStream in(out.getData(), out.getSize());
    mode.readValueFromTempStream(&door, in);
    EXPECT_EQ(static_cast<int>(door.getMode()), 44);

    TempObjectInputStream empty(nullptr, 0);
    mode.readValueFromTempStream(&door, empty);
    EXPECT_TRUE(empty.hasError());
    EXPECT_EQ(door.getMode(), Door::MODE_OPEN);
}

} // namespace
