#include "qz/engine/base/typebase/TypeBase.h"

#include "qz/engine/base/ObjectProperty.h"
#include "qz/script/LuaState.h"

#include "../../../script/LuaTestSupport.h"
#include "../InstanceTestWorld.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <string>

namespace qz::engine::base::test {
namespace {

using qz::script::test::endsWith;
using qz::script::test::runChunk;
using qz::string::DynamicString;
using typebase::TypeBase;

class TypeBaseLuaTest : public ::testing::Test
{
protected:
    TypeBaseLuaTest()
    {
        type = world.makeType("Crate", nullptr, TestValueInstance::getStaticObjectClass());
        publish("crate", type);
    }
    ~TypeBaseLuaTest() override
    {
        runChunk(L, "crate = nil; other = nil; it = nil; collectgarbage()");
    }
    void publish(const char* name, treebase::AbstractEditableObjectTreeNode* node)
    {
        node->getScriptObject(L).push(L);
        lua_setglobal(L, name);
    }

    InstanceTestWorld world;
    lua_State* L = world.env->luaState->getLuaState();
    TypeBase* type = nullptr;
};

TEST_F(TypeBaseLuaTest, InstancePropertiesByNameAndTheirErrors)
{
    EXPECT_EQ("", runChunk(L, R"(
        crate:setInstanceProperty("Health", 12.5)
        assert(crate:getInstanceProperty("Health") == 12.5)
    )"));
    EXPECT_EQ(12.5f, type->findPropertyByName(DynamicString("Health"))->getFloat(type));

    std::string error = runChunk(L, "crate:setInstanceProperty('X', 1)");
    EXPECT_TRUE(endsWith(error, "qz::engine::base::typebase::TypeBase::setInstancePropertyFromLua - No instance "
                                "property named \"X\" found"))
        << error;
    // Type-class properties are not instance properties.
    error = runChunk(L, "crate:setInstanceProperty('DefaultInstanceName', 'x')");
    EXPECT_TRUE(endsWith(error, "No instance property named \"DefaultInstanceName\" found")) << error;
    error = runChunk(L, "crate:getInstanceProperty('X')");
    EXPECT_TRUE(endsWith(error, "qz::engine::base::typebase::TypeBase::getInstancePropertyFromLua - No instance "
                                "property named \"X\" found"))
        << error;
    // A foreign or nil self raises the standard errors.
    error = runChunk(L, "crate.getInstanceProperty(12, 'Health')");
    EXPECT_TRUE(endsWith(error, "called for object of invalid type.")) << error;
    error = runChunk(L, "crate.setInstanceProperty(nil, 'Health', 1)");
    EXPECT_TRUE(endsWith(error, "Object must not be const.")) << error;
    error = runChunk(L, "crate:setInstanceProperty('Health')");
    EXPECT_TRUE(endsWith(error, "expects 2 arguments, received 1.")) << error;
}

TEST_F(TypeBaseLuaTest, CustomPropertiesGetAccessorsInEveryBoundState)
{
    // Types that have custom properties when a state is bound get their accessors; a
    // custom property added later reaches every bound state at once.
    EXPECT_EQ("", runChunk(L, R"(crate:addCustomProperty(engine.TypeFloat, "speed", 2.5, "", "how fast"))"));
    type->bindCustomPropertiesToLua(L);
    EXPECT_EQ("", runChunk(L, R"(
        crate:addCustomProperty(engine.TypeInt, "mass", 3, "NoSave", "")
        assert(crate:getMass() == 3)
        assert(crate.PropertySpeed ~= nil)
        assert(crate:getSpeed() == 2.5)
        crate:setSpeed(4)
        assert(crate:getSpeed() == 4)
        assert(crate:getInstanceProperty("Health") == 100)
    )"));
    ObjectProperty* speed = type->findPropertyByName(DynamicString("speed"));
    ASSERT_NE(nullptr, speed);
    EXPECT_EQ(4.0f, speed->getFloat(type));
    EXPECT_EQ(2, type->getNumCustomProperties());

    std::string error = runChunk(L, "crate.getSpeed(12)");
    EXPECT_TRUE(endsWith(error, "Invalid 'self' when getting instance property")) << error;
    error = runChunk(L, "crate.setSpeed(12, 1)");
    EXPECT_TRUE(endsWith(error, "Invalid 'self' when setting instance property")) << error;
    error = runChunk(L, "crate:setSpeed()");
    EXPECT_TRUE(endsWith(error, "Invalid number of arguments when setting instance property")) << error;
    error = runChunk(L, "crate:addCustomProperty(engine.TypeInt, 'n', 'x', '', '')");
    EXPECT_TRUE(endsWith(error, "addCustomProperty - Default value is of invalid type")) << error;
    error = runChunk(L, "crate:addCustomProperty(engine.TypeBool, 'b', 1, '', '')");
    EXPECT_TRUE(endsWith(error, "addCustomProperty - Value is of invalid type")) << error;
    error = runChunk(L, "crate:addCustomProperty(9, 'b', 1, '', '')");
    EXPECT_TRUE(endsWith(error, "addCustomProperty - Invalid property type")) << error;

    // A derived type takes the custom property over as inherited, with the value.
    TypeBase* derived = world.makeType("BigCrate", type);
    ObjectProperty* inherited = derived->findPropertyByName(DynamicString("speed"));
    ASSERT_NE(nullptr, inherited);
    EXPECT_EQ(4.0f, inherited->getFloat(derived));
    type->unbindLuaState(L);
}

TEST_F(TypeBaseLuaTest, ComponentIteratorsYieldHandlesThenNilAlsoOnceTheTypeIsGone)
{
    TypeBase* part = world.makeType("Part", nullptr, TestComponentA::getStaticObjectClass());
    TypeBase* other = world.makeType("Other", nullptr, TestComponentB::getStaticObjectClass());
    type->addComponentType(part->getUnifiedHandle());
    type->addComponentType(other->getUnifiedHandle());
    EXPECT_EQ("", runChunk(L, R"(
        local it = TypeComponentIterator(crate)
        assert(it:next() ~= nil)
        assert(it:next() ~= nil)
        assert(it:next() == nil)
        assert(it:next() == nil)
        assert(TypeComponentIterator(12):next() == nil)
        keep = TypeComponentIterator(crate)
    )"));
    std::string error = runChunk(L, "keep.next()");
    EXPECT_TRUE(endsWith(error, "expects 0 arguments, received -1.")) << error;
    world.stateManager.deleteObject(type);
    EXPECT_EQ("", runChunk(L, "assert(keep:next() == nil); keep = nil"));
}

TEST_F(TypeBaseLuaTest, TypeClassesReadBackTheirIds)
{
    EXPECT_EQ("", runChunk(L, R"(
        assert(tostring(engine.base.typebase.GenericType.getStaticClassId()) ~= tostring(engine.base.typebase.DummyTypeHolder.getStaticClassId()))
    )"));
}

} // namespace
} // namespace qz::engine::base::test
