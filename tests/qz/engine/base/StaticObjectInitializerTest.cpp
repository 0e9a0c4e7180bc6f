#include "qz/engine/base/StaticObjectInitializer.h"

#include "qz/engine/base/objectbase/ClassId.h"
#include "qz/engine/base/objectbase/ObjectClass.h"
#include "qz/script/LuaState.h"

#include "objectbase/FreshClassId.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using qz::engine::base::StaticObjectInitializer;
using namespace qz::engine::base::objectbase;

std::vector<std::string> s_calls;

template <int N>
bool registration(qz::script::LuaState* state)
{
    s_calls.push_back(std::to_string(N) + (state != nullptr ? " with state" : " without state"));
    return true;
}

std::vector<std::string> s_typeCalls;

template <int N>
void createTypes(qz::engine::base::typebase::TypeManager&)
{
    s_typeCalls.push_back(std::to_string(N));
}

IObjectFactory* createNothing(void*)
{
    return nullptr;
}

TEST(StaticObjectInitializerTest, RegisterAllToLuaRunsTheRegistrationsInListOrder)
{
    s_calls.clear();
    StaticObjectInitializer lists;
    ObjectClass* objectClass = ObjectClass::findOrCreate("Queued", 2, makeClassId("sQu1"), "");
    EXPECT_TRUE(lists.addLuaRegistration(&registration<2>, objectClass));
    EXPECT_TRUE(lists.addLuaRegistration(&registration<1>, objectClass));
    EXPECT_TRUE(lists.addLuaRegistration(&registration<3>, objectClass));
    ASSERT_EQ(lists.getLuaRegistrations().size(), 3u);
    EXPECT_EQ(lists.getLuaRegistrations()[0].objectClass, objectClass);

    qz::script::LuaState state(nullptr, nullptr, "global");
    lists.registerAllToLua(&state);
    lists.registerAllToLua(nullptr);

    const std::vector<std::string> expected = {"2 with state",    "1 with state",    "3 with state",
                                               "2 without state", "1 without state", "3 without state"};
    EXPECT_EQ(s_calls, expected);
}

TEST(StaticObjectInitializerTest, AddFactoryKeepsTheEntryAndMarksTheClass)
{
    StaticObjectInitializer lists;
    ObjectClass* objectClass = qz::engine::base::objectbase::test::makeFreshClass("Made");
    ASSERT_FALSE(objectClass->hasFactory());

    EXPECT_TRUE(lists.addFactory(&createNothing, "qz::engine::base::EnvPointer", 3, objectClass));
    EXPECT_TRUE(lists.addFactory(&createNothing, nullptr, 1, objectClass));

    EXPECT_TRUE(objectClass->hasFactory());
    ASSERT_EQ(lists.getFactories().size(), 2u);
    EXPECT_STREQ(lists.getFactories()[0].environmentPointerName, "qz::engine::base::EnvPointer");
    EXPECT_EQ(lists.getFactories()[0].kind, 3);
    EXPECT_EQ(lists.getFactories()[1].environmentPointerName, nullptr);
    EXPECT_EQ(lists.getFactories()[1].kind, 1);
    EXPECT_EQ(lists.getFactories()[1].create, &createNothing);
}

TEST(StaticObjectInitializerTest, ComponentTypesAreCreatedBeforeAllOthers)
{
    s_typeCalls.clear();
    StaticObjectInitializer lists;
    ObjectClass* module = ObjectClass::findOrCreate("SomeModule", 1, makeClassId("sMo1"), "");
    ObjectClass* componentBase = ObjectClass::findOrCreate("ComponentBase", 3, makeClassId("Comp"), "");
    ObjectClass* component = ObjectClass::findOrCreate("SomeComponent", 3, makeClassId("sCo1"), "");
    if (component->getAncestors().empty())
        component->inheritFrom(componentBase, "");
    ObjectClass* instance = ObjectClass::findOrCreate("SomeInstance", 3, makeClassId("sIn1"), "");

    lists.addTypeRegistration(&createTypes<1>, module);
    lists.addTypeRegistration(&createTypes<2>, component);
    lists.addTypeRegistration(&createTypes<3>, instance);
    lists.addTypeRegistration(&createTypes<4>, componentBase);

    // The functions never touch the manager.
    alignas(16) char managerStorage[16];
    lists.createStaticTypes(reinterpret_cast<qz::engine::base::typebase::TypeManager&>(managerStorage));

    const std::vector<std::string> expected = {"2", "4", "1", "3"};
    EXPECT_EQ(s_typeCalls, expected);
}

} // namespace
