#include "qz/script/ScriptClass.h"

#include "qz/script/LuaArguments.h"

#include "BoundTestClasses.h"
#include "LuaTestSupport.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using qz::script::BoundObject;
using qz::script::ScriptClass;
using namespace qz::script::test;

const char* const scriptNamespace[] = {"script", ""};
const char* const deepNamespace[] = {"engine", "base", "treebase", ""};

/// Descriptors made in a test are static, as in the engine: bound objects point at them
/// until the state is closed.
struct Thing
{
    int value = 0;
};

bool thingsEqual(const void* a, const void* b)
{
    return static_cast<const Thing*>(a)->value == static_cast<const Thing*>(b)->value;
}

void writeThing(std::ostream& out, const void* object)
{
    out << "Thing(" << static_cast<const Thing*>(object)->value << ")";
}

class ScriptClassTest : public ::testing::Test
{
protected:
    RawLuaState lua;
    lua_State* L = lua.L;

    void setGlobal(const char* name, ScriptClass& scriptClass, const void* object, std::uint32_t flags)
    {
        scriptClass.pushBoundObject(L, object, flags);
        lua_setglobal(L, name);
    }
};

TEST_F(ScriptClassTest, FullNameJoinsNamespacePartsAndHashesSignedCharacters)
{
    static ScriptClass module(scriptNamespace, "ScriptModule", nullptr, nullptr);
    static ScriptClass global(nullptr, "LuaState", nullptr, nullptr);
    static ScriptClass deep(deepNamespace, "AbstractEditableObjectTreeNode", nullptr, nullptr);
    EXPECT_STREQ(module.getFullName(), "script.ScriptModule");
    EXPECT_STREQ(global.getFullName(), "LuaState");
    EXPECT_STREQ(deep.getFullName(), "engine.base.treebase.AbstractEditableObjectTreeNode");
    EXPECT_EQ(module.getHash(), ScriptClass::hashName("script.ScriptModule"));

    // 'a' is 97: 0 ^ (97 + 0x9E3779B9). A byte above 127 counts as negative.
    EXPECT_EQ(ScriptClass::hashName("a"), 0x9E377A1Au);
    EXPECT_EQ(ScriptClass::hashName("\xE9"), 0x9E3779A2u);
    const std::uint32_t first = 0x9E377A1Au;
    EXPECT_EQ(ScriptClass::hashName("ab"), first ^ (98u + 0x9E3779B9u + (first << 6) + (first >> 2)));
}

TEST_F(ScriptClassTest, RegistersClassTablesAtTheirNamespacePath)
{
    static ScriptClass module(scriptNamespace, "ScriptModule", nullptr, nullptr);
    static ScriptClass global(nullptr, "GlobalThing", nullptr, nullptr);
    ASSERT_EQ(lua.run("script = { keep = 1 }"), "");
    const int top = lua_gettop(L);
    module.registerToLua(L);
    global.registerToLua(L);
    EXPECT_EQ(lua_gettop(L), top);
    EXPECT_TRUE(module.isRegisteredIn(L));
    EXPECT_EQ(lua.eval("type(script.ScriptModule)"), "table");
    EXPECT_EQ(lua.eval("script.keep"), "1");
    EXPECT_EQ(lua.eval("type(GlobalThing)"), "table");
    EXPECT_EQ(lua.eval("type(scriptClassEqual)"), "function");

    // A second registration in the same state changes nothing.
    ASSERT_EQ(lua.run("script.ScriptModule.marker = 5"), "");
    module.registerToLua(L);
    EXPECT_EQ(lua.eval("script.ScriptModule.marker"), "5");
}

TEST_F(ScriptClassTest, NamespaceHeldByANonTableIsLeftAloneAndLogged)
{
    RecordingLogger log;
    static ScriptClass blocked(scriptNamespace, "Blocked", nullptr, nullptr);
    ASSERT_EQ(lua.run("script = 5"), "");
    blocked.registerToLua(L);
    EXPECT_EQ(lua_gettop(L), 0);
    EXPECT_EQ(lua.eval("script"), "5");
    EXPECT_EQ(log.lines.size(), 1u);
    // Objects of the class still get their metatables.
    Thing thing;
    setGlobal("thing", blocked, &thing, 0);
    EXPECT_EQ(lua.eval("type(getmetatable(thing).__index)"), "table");
}

TEST_F(ScriptClassTest, ChildRegistersItsParentFirstAndFindsItsFunctions)
{
    Dog::getScriptClass().registerToLua(L);
    ASSERT_EQ(lua.eval("type(zoo.Animal)"), "table");
    lua_pushinteger(L, 42);
    Animal::getScriptClass().setClassMember(L, "legs");
    EXPECT_EQ(lua_gettop(L), 0);
    EXPECT_EQ(lua.eval("zoo.Dog.legs"), "42");

    Dog dog;
    setGlobal("dog", Dog::getScriptClass(), &dog, 0);
    EXPECT_EQ(lua.eval("dog.legs"), "42");
    EXPECT_EQ(lua.eval("rawget(zoo.Dog, 'legs')"), "nil");
}

TEST_F(ScriptClassTest, IsDerivedFromComparesOneHashAtTheOtherClassDepth)
{
    struct Case
    {
        ScriptClass& cls;
        ScriptClass& other;
        bool expected;
    } cases[] = {
        {Dog::getScriptClass(), Dog::getScriptClass(), true},
        {Dog::getScriptClass(), Animal::getScriptClass(), true},
        {Animal::getScriptClass(), Dog::getScriptClass(), false},
        {Dog::getScriptClass(), Car::getScriptClass(), false},
        {Dog::getScriptClass(), Stone::getScriptClass(), false},
        {Car::getScriptClass(), Stone::getScriptClass(), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.cls.isDerivedFrom(c.other), c.expected) << c.cls.getFullName() << " / " << c.other.getFullName();
    EXPECT_EQ(Dog::getScriptClass().getDepth(), 1u);
}

TEST_F(ScriptClassTest, BoundObjectHoldsTagClassAndPointer)
{
    Animal animal;
    Animal::getScriptClass().pushBoundObject(L, &animal, 1);
    ASSERT_EQ(lua_objlen(L, -1), sizeof(BoundObject));
    auto* bound = static_cast<BoundObject*>(lua_touserdata(L, -1));
    EXPECT_EQ(bound->tag, 0x534F4201u);
    EXPECT_EQ(bound->scriptClass, &Animal::getScriptClass());
    EXPECT_EQ(bound->object, &animal);
    lua_pop(L, 1);

    Animal::getScriptClass().pushBoundObject(L, nullptr, 0);
    EXPECT_TRUE(lua_isnil(L, -1));
    lua_pop(L, 1);
}

TEST_F(ScriptClassTest, EqualityWithoutFunctionOrPointerComparisonRaises)
{
    static ScriptClass plain(nullptr, "PlainThing", nullptr, nullptr);
    Thing a, b;
    setGlobal("a", plain, &a, 0);
    setGlobal("b", plain, &b, 0);
    EXPECT_TRUE(endsWith(lua.run("return a == b"),
                         "Equal operator not registered for PlainThing and class does not allow pointer "
                         "comparison (by default)."));
    // Comparisons with other types never reach the metamethod.
    EXPECT_EQ(lua.eval("a == nil"), "false");
    EXPECT_EQ(lua.eval("a == a"), "true");
}

TEST_F(ScriptClassTest, PointerComparisonComparesObjects)
{
    static ScriptClass byPointer(nullptr, "PointerThing", nullptr, nullptr);
    byPointer.allowPointerComparison();
    Thing a, b;
    setGlobal("a1", byPointer, &a, 0);
    setGlobal("a2", byPointer, &a, qz::script::BOUND_OBJECT_CONST);
    setGlobal("b", byPointer, &b, 0);
    EXPECT_EQ(lua.eval("a1 == a2"), "true");
    EXPECT_EQ(lua.eval("a1 == b"), "false");
    // The derived class inherits the permission.
    static ScriptClass derived(nullptr, "DerivedPointerThing", &byPointer, nullptr);
    EXPECT_TRUE(derived.isPointerComparisonAllowed());
}

TEST_F(ScriptClassTest, EqualityFunctionRefusesOtherClassesEvenDerivedOnes)
{
    static ScriptClass base(nullptr, "EqBase", nullptr, nullptr);
    base.setEqualFunction(&thingsEqual);
    static ScriptClass derived(nullptr, "EqDerived", &base, nullptr);
    derived.setEqualFunction(&thingsEqual);
    EXPECT_EQ(derived.getEqualFunction(), &thingsEqual);
    Thing one{1}, alsoOne{1}, two{2};
    setGlobal("one", base, &one, 0);
    setGlobal("alsoOne", base, &alsoOne, 0);
    setGlobal("two", base, &two, 0);
    setGlobal("derivedOne", derived, &one, 0);
    EXPECT_EQ(lua.eval("one == alsoOne"), "true");
    EXPECT_EQ(lua.eval("one == two"), "false");
    // The second operand names itself first.
    EXPECT_TRUE(endsWith(lua.run("return one == derivedOne"), "Comparison with EqDerived and EqBase not supported."));
    // Called directly, the shared function sees nil and other types.
    EXPECT_EQ(lua.eval("scriptClassEqual(nil, one)"), "false");
    EXPECT_TRUE(endsWith(lua.run("return scriptClassEqual(5, one)"), "Comparison with EqBase and non-userdata not supported."));
    EXPECT_NE(lua.run("return scriptClassEqual(one)"), "");
    EXPECT_NE(lua.run("return scriptClassEqual(one, 5)"), "");
}

TEST_F(ScriptClassTest, ToStringUsesTheClassFunctionOrFlagsNameAndPointer)
{
    static ScriptClass plain(nullptr, "PlainText", nullptr, nullptr);
    static ScriptClass custom(nullptr, "CustomText", nullptr, nullptr);
    custom.setToStringFunction(&writeThing);
    Thing thing{7};
    setGlobal("adoptedConst", plain, &thing, 3);
    setGlobal("constant", plain, &thing, 1);
    setGlobal("plain", plain, &thing, 0);
    setGlobal("custom", custom, &thing, 1);

    char pointer[64];
    lua_pushfstring(L, "%p", static_cast<void*>(&thing));
    std::snprintf(pointer, sizeof(pointer), "%s", lua_tostring(L, -1));
    lua_pop(L, 1);
    EXPECT_EQ(lua.eval("adoptedConst"), std::string("adopted const PlainText ") + pointer);
    EXPECT_EQ(lua.eval("constant"), std::string("const PlainText ") + pointer);
    EXPECT_EQ(lua.eval("plain"), std::string("PlainText ") + pointer);
    EXPECT_EQ(lua.eval("custom"), "Thing(7)");

}

TEST_F(ScriptClassTest, OnlyAdoptedObjectsAreDestroyedAndNeverTwice)
{
    destroyedAnimals() = 0;
    Animal kept;
    setGlobal("kept", Animal::getScriptClass(), &kept, 0);
    setGlobal("owned", Animal::getScriptClass(), new Animal, 2);
    setGlobal("owned2", Animal::getScriptClass(), new Animal, 2);
    ASSERT_EQ(lua.run("kept = nil owned = nil collectgarbage('collect')"), "");
    EXPECT_EQ(destroyedAnimals(), 1);

    // Scripts can reach "__gc" through getmetatable: a second call destroys nothing, and
    // the object no longer reads as an Animal.
    ASSERT_EQ(lua.run("local gc = getmetatable(owned2).__gc gc(owned2) gc(owned2) gc(5)"), "");
    EXPECT_EQ(destroyedAnimals(), 2);
    lua_getglobal(L, "owned2");
    void* object = reinterpret_cast<void*>(1);
    EXPECT_FALSE(qz::script::luaToObject(L, -1, 0, true, object, Animal::getScriptClass()));
    lua_pop(L, 1);
    ASSERT_EQ(lua.run("owned2 = nil collectgarbage('collect')"), "");
    EXPECT_EQ(destroyedAnimals(), 2);
}

TEST_F(ScriptClassTest, RegistrationInAnotherStateMakesFreshReferences)
{
    Dog::getScriptClass().registerToLua(L);
    RawLuaState other;
    EXPECT_FALSE(Dog::getScriptClass().isRegisteredIn(other.L));
    Dog dog;
    Dog::getScriptClass().pushBoundObject(other.L, &dog, 0);
    lua_setglobal(other.L, "dog");
    EXPECT_EQ(other.eval("getmetatable(dog).__index == zoo.Dog"), "true");
    EXPECT_EQ(other.eval("getmetatable(zoo.Dog).__index == zoo.Animal"), "true");
    EXPECT_TRUE(Dog::getScriptClass().isRegisteredIn(other.L));
}

TEST_F(ScriptClassTest, GameDirectionsTablesAreCreatedOnceAndKept)
{
    ASSERT_EQ(lua.run("engine = { base = { keep = true } }"), "");
    ScriptClass::ensureGameDirectionsTables(L);
    EXPECT_EQ(lua_gettop(L), 0);
    EXPECT_EQ(lua.eval("type(engine.base.mathbase.GameDirections)"), "table");
    EXPECT_EQ(lua.eval("engine.base.keep"), "true");
    ASSERT_EQ(lua.run("engine.base.mathbase.GameDirections.up = 1"), "");
    ScriptClass::ensureGameDirectionsTables(L);
    EXPECT_EQ(lua.eval("engine.base.mathbase.GameDirections.up"), "1");
}

} // namespace
