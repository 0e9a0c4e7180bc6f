#include "qz/engine/base/objectbase/ClassRegistrar.h"

#include "ReflectTestClasses.h"

#include "qz/util/SerializableFunctionBase.h"

#include "qz/script/LuaTestSupport.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <string>

namespace {

using namespace qz::engine::base::objectbase;
using namespace qz::engine::base::objectbase::test;
using qz::string::DynamicString;

class ClassRegistrarTest : public ::testing::Test
{
protected:
    ClassRegistrarTest() : state(registeredState()), L(state.getLuaState()) {}

    /// Runs a chunk in protected mode; the error text, or "" on success.
    std::string run(const char* code)
    {
        return qz::script::test::runChunk(L, code);
    }

    /// Whether text ends with suffix (Lua puts the position in front of error texts).
    static bool endsWith(const std::string& text, const std::string& suffix)
    {
        return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
    }

    qz::script::LuaState& state;
    lua_State* L;
};

TEST_F(ClassRegistrarTest, DeclaredClassesGetTheirRecordsAndAncestors)
{
    ObjectClass* typeRoot = TestRoot::getStaticObjectClass();
    EXPECT_EQ(TestRoot::getStaticObjectClass(), typeRoot);
    EXPECT_EQ(typeRoot->getName(), DynamicString("TestRoot"));
    EXPECT_EQ(typeRoot->getClassId(), 0x6f6f5254u);
    EXPECT_EQ(typeRoot->getKind(), 2);
    EXPECT_EQ(typeRoot->getFlags(), 0x200u);
    ASSERT_EQ(typeRoot->getAncestors().size(), 2u);
    EXPECT_EQ(typeRoot->getAncestors()[0], IObject::getStaticObjectClass());
    EXPECT_EQ(typeRoot->getAncestors()[1], TestNode::getStaticObjectClass());

    ObjectClass* iobject = IObject::getStaticObjectClass();
    EXPECT_EQ(iobject->getName(), DynamicString("IObject"));
    EXPECT_EQ(iobject->getClassId(), makeClassId("IObj"));
    EXPECT_EQ(iobject->getSourceFileName(), DynamicString("IObject.cpp"));
    EXPECT_TRUE(iobject->isInherited());
    EXPECT_TRUE(typeRoot->getSourceFileName().isEmpty());
}

TEST_F(ClassRegistrarTest, ObjectsAnswerIsOfForTheirClassAndAncestorsOnly)
{
    PropertyGrandChild grandChild;
    PropertySibling sibling;
    const IObject& object = grandChild;

    EXPECT_EQ(object.getObjectClass(), PropertyGrandChild::getStaticObjectClass());
    for (ObjectClass* ancestor : {IObject::getStaticObjectClass(), TestNode::getStaticObjectClass(),
                                  PropertyParent::getStaticObjectClass(), PropertyChild::getStaticObjectClass(),
                                  PropertyGrandChild::getStaticObjectClass()})
        EXPECT_TRUE(object.isOfClass(ancestor)) << ancestor->getName().getChars();
    // PropertySibling has as many ancestors as PropertyChild.
    EXPECT_FALSE(object.isOfClass(PropertySibling::getStaticObjectClass()));
    EXPECT_FALSE(sibling.isOfClass(PropertyChild::getStaticObjectClass()));
    EXPECT_FALSE(object.isOfClass(TestRoot::getStaticObjectClass()));
}

TEST_F(ClassRegistrarTest, OwnPropertiesFollowTheInheritedOnesInEveryDerivedClass)
{
    ObjectClass* parent = PropertyParent::getStaticObjectClass();
    ObjectClass* child = PropertyChild::getStaticObjectClass();
    ObjectClass* grandChild = PropertyGrandChild::getStaticObjectClass();
    ObjectClass* sibling = PropertySibling::getStaticObjectClass();

    ASSERT_EQ(parent->getPropertyCount(), 5);
    const HookRecord& childRecord = hookRecordOf("PropertyChild");
    ASSERT_EQ(childRecord.count, 2);
    EXPECT_EQ(childRecord.indices[0], 5);
    EXPECT_EQ(childRecord.indices[1], 6);
    EXPECT_EQ(hookRecordOf("PropertyGrandChild").indices[0], 7);
    EXPECT_EQ(hookRecordOf("PropertySibling").indices[0], 5);

    ASSERT_EQ(child->getPropertyCount(), 7);
    ASSERT_EQ(grandChild->getPropertyCount(), 8);
    for (std::int32_t i = 0; i < 5; ++i)
    {
        EXPECT_EQ(child->getProperty(i), parent->getProperty(i)) << i;
        EXPECT_EQ(sibling->getProperty(i), parent->getProperty(i)) << i;
    }
    for (std::int32_t i = 0; i < 7; ++i)
        EXPECT_EQ(grandChild->getProperty(i), child->getProperty(i)) << i;
    EXPECT_NE(child->getProperty(5), sibling->getProperty(5));
    EXPECT_EQ(child->getProperty(-1), nullptr);
    EXPECT_EQ(child->getProperty(7), nullptr);
}

TEST_F(ClassRegistrarTest, FunctionIndexIsItsPositionAlsoInDerivedClasses)
{
    ObjectClass* child = PropertyChild::getStaticObjectClass();
    ObjectClass* grandChild = PropertyGrandChild::getStaticObjectClass();
    const char* names[] = {"syncReset", "syncSetHealth", "syncKill"};

    ASSERT_EQ(child->getFunctionCount(), 3);
    ASSERT_EQ(grandChild->getFunctionCount(), 3);
    for (std::int32_t i = 0; i < 3; ++i)
    {
        ClassFunction* function = grandChild->getFunction(i);
        ASSERT_NE(function, nullptr);
        EXPECT_EQ(function->index, i);
        EXPECT_EQ(function, child->getFunction(i));
        EXPECT_STREQ(function->name.getChars(), names[i]);
        EXPECT_TRUE(function->name.isPermanent());
        EXPECT_EQ(grandChild->findFunctionByName(function->name), function);
    }
    EXPECT_EQ(child->getFunction(1)->signature, DynamicString("(float health)"));
    EXPECT_EQ(PropertyParent::getStaticObjectClass()->getFunction(0), child->getFunction(0));
}

TEST_F(ClassRegistrarTest, CallablesBecomeClassFunctionsWithSerialisableCalls)
{
    ObjectClass* typeRoot = TestRoot::getStaticObjectClass();
    ASSERT_EQ(typeRoot->getFunctionCount(), 2);

    ClassFunction* setValue = typeRoot->findFunctionByName(DynamicString::constructStatic("syncSetValue"));
    ASSERT_NE(setValue, nullptr);
    EXPECT_EQ(setValue->index, 0);
    EXPECT_STREQ(setValue->signature.getChars(), "(unsigned int value , const FunctionInfo &funcInfo)");
    ASSERT_NE(setValue->function, nullptr);
    EXPECT_EQ(setValue->function->getArgumentCount(), 2u);

    ClassFunction* clear = typeRoot->getFunction(1);
    EXPECT_EQ(clear->index, 1);
    EXPECT_STREQ(clear->name.getChars(), "syncClear");
    EXPECT_TRUE(clear->signature.isEmpty());
    EXPECT_EQ(clear->function->getArgumentCount(), 1u);
}

TEST_F(ClassRegistrarTest, FlagTextsAreParsedOnTopOfTheParentsFlags)
{
    // EditorAbstract|AllowMultipleInstances, then Remove_EditorAbstract|GameAbstract.
    EXPECT_EQ(PropertyParent::getStaticObjectClass()->getFlags(), 0x1200u);
    EXPECT_EQ(PropertyChild::getStaticObjectClass()->getFlags(), 0x1800u);
    EXPECT_EQ(PropertyGrandChild::getStaticObjectClass()->getFlags(), 0x1800u);
    // An editor hint and a property flag word change nothing.
    EXPECT_EQ(PropertySibling::getStaticObjectClass()->getFlags(), 0x1200u);
}

TEST_F(ClassRegistrarTest, SecondRegistrationChangesNothingAndReturnsFalse)
{
    ObjectClass* child = PropertyChild::getStaticObjectClass();
    EXPECT_EQ(memberBlockRuns("PropertyChild"), 1);

    EXPECT_FALSE(PropertyChild::registerToLua(&state));
    EXPECT_FALSE(PropertyChild::registerToLua(nullptr));
    EXPECT_FALSE(IObject::registerToLua(&state));

    EXPECT_EQ(memberBlockRuns("PropertyChild"), 1);
    EXPECT_EQ(child->getPropertyCount(), 7);
    EXPECT_EQ(child->getFunctionCount(), 3);
    EXPECT_EQ(child->getAncestors().size(), 3u);
}

TEST_F(ClassRegistrarTest, StaticAccessorsWorkFromLua)
{
    const int top = lua_gettop(L);
    ASSERT_EQ(luaL_dostring(L, "return test.typebase.TestRoot.getStaticClassId(), "
                               "test.typebase.TestRoot.getStaticObjectClass()"),
              0)
        << lua_tostring(L, -1);

    qz::script::BoundObject* classId = qz::script::toBoundObject(L, top + 1);
    ASSERT_NE(classId, nullptr);
    EXPECT_EQ(classId->scriptClass, &getClassIdScriptClass());
    EXPECT_EQ(classId->tag & 0xFFu, qz::script::BOUND_OBJECT_ADOPTED);
    EXPECT_EQ(*static_cast<std::uint32_t*>(classId->object), 0x6f6f5254u);

    qz::script::BoundObject* objectClass = qz::script::toBoundObject(L, top + 2);
    ASSERT_NE(objectClass, nullptr);
    EXPECT_EQ(objectClass->scriptClass, &ObjectClass::getScriptClass());
    EXPECT_EQ(objectClass->tag & 0xFFu, qz::script::BOUND_OBJECT_CONST);
    EXPECT_EQ(objectClass->object, TestRoot::getStaticObjectClass());
    lua_settop(L, top);

    // Every class has both, the root and classes without members too.
    EXPECT_EQ(run("assert(engine.base.objectbase.IObject.getStaticObjectClass() ~= nil)\n"
                  "assert(test.objectbase.PropertySibling.getStaticClassId() ~= nil)"),
              "");
}

TEST_F(ClassRegistrarTest, ScriptFunctionsAreBoundWithTheWrappersChecks)
{
    TestRoot root;
    root.setTypeCount(12);
    TestRoot::getScriptClass().pushBoundObject(L, &root, 0);
    lua_setglobal(L, "root");
    TestRoot::getScriptClass().pushBoundObject(L, &root, qz::script::BOUND_OBJECT_CONST);
    lua_setglobal(L, "constRoot");
    PropertyParent parent;
    PropertyParent::getScriptClass().pushBoundObject(L, &parent, 0);
    lua_setglobal(L, "parent");

    EXPECT_EQ(run("assert(root:getTypeCount() == 12)\n"
                  "root:setTypeCount(40)\n"
                  "assert(constRoot:getTypeCount() == 40)\n"
                  "assert(test.typebase.TestRoot.getMaxTypeCount() == 4096)"),
              "");
    EXPECT_EQ(root.typeCount, 40);

    struct Case
    {
        const char* code;
        const char* message;
    } cases[] = {
        {"test.typebase.TestRoot.getStaticClassId(1)",
         "Function test.typebase.TestRoot.getStaticClassId expects 0 arguments, received 1."},
        {"test.typebase.TestRoot.getStaticObjectClass(1, 2)",
         "Function test.typebase.TestRoot.getStaticObjectClass expects 0 arguments, received 2."},
        {"root:setTypeCount()", "Function test.typebase.TestRoot.setTypeCount expects 1 arguments, received 0."},
        {"root:setTypeCount('many')",
         "Function test.typebase.TestRoot.setTypeCount argument 1 is of invalid type 'string'."},
        {"constRoot:setTypeCount(3)",
         "Function test.typebase.TestRoot.setTypeCount called for object of invalid type. Object must not be "
         "const."},
        {"root.getTypeCount(parent)",
         "Function test.typebase.TestRoot.getTypeCount called for object of invalid type."},
    };
    for (const Case& c : cases)
    {
        const std::string error = run(c.code);
        EXPECT_TRUE(endsWith(error, c.message)) << c.code << ": " << error;
    }
    lua_pushnil(L);
    lua_setglobal(L, "root");
    lua_pushnil(L);
    lua_setglobal(L, "constRoot");
    lua_pushnil(L);
    lua_setglobal(L, "parent");
}

TEST_F(ClassRegistrarTest, ScriptClassesFollowTheClassHierarchy)
{
    EXPECT_STREQ(TestRoot::getScriptClass().getFullName(), "test.typebase.TestRoot");
    EXPECT_STREQ(PropertyChild::getScriptClass().getFullName(), "test.objectbase.PropertyChild");
    EXPECT_TRUE(PropertyGrandChild::getScriptClass().isDerivedFrom(PropertyParent::getScriptClass()));
    EXPECT_TRUE(TestRoot::getScriptClass().isDerivedFrom(IObject::getScriptClass()));
    EXPECT_FALSE(PropertySibling::getScriptClass().isDerivedFrom(PropertyChild::getScriptClass()));
    // Inherited script functions are reached through the class table's chain.
    EXPECT_EQ(run("assert(test.objectbase.PropertyChild.getStaticClassId ~= nil)"), "");
}

TEST(ScriptNamespaceTest, SplitsTheDottedNameIntoParts)
{
    struct Case
    {
        const char* dotted;
        std::vector<std::string> parts;
    } cases[] = {
        {"engine.base.typebase", {"engine", "base", "typebase"}},
        {"", {}},
        {"single", {"single"}},
        {"a..b.", {"a", "b"}},
    };
    for (const Case& c : cases)
    {
        const ScriptNamespace space(c.dotted);
        std::vector<std::string> parts;
        for (const char* const* part = space.getParts(); (*part)[0] != '\0'; ++part)
            parts.push_back(*part);
        EXPECT_EQ(parts, c.parts) << c.dotted;
    }
}

} // namespace
