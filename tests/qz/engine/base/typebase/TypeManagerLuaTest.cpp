#include "qz/engine/base/typebase/TypeManager.h"

#include "qz/engine/base/typebase/TypeBase.h"
#include "qz/script/LuaState.h"

#include "../../../script/LuaTestSupport.h"
#include "TypeManagerTestWorld.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <string>

namespace qz::engine::base::test {
namespace {

using qz::script::test::endsWith;
using qz::script::test::runChunk;
using qz::string::DynamicString;

class TypeManagerLuaTest : public ::testing::Test
{
protected:
    TypeManagerLuaTest()
    {
        types.manager.createStaticType(TestNamedInstance::getStaticObjectClass(), false);
        types.manager.registerToLua(L);
    }
    ~TypeManagerLuaTest() override
    {
        runChunk(L, "typeManager = nil; gameTypeManager = nil; constManager = nil; made = nil; collectgarbage()");
    }

    TypeManagerTestWorld types;
    lua_State* L = types.world.env->luaState->getLuaState();
};

TEST_F(TypeManagerLuaTest, FunctionsCheckTheirArgumentsAndObjects)
{
    std::string text = runChunk(L, "typeManager:inheritNewType('X')");
    EXPECT_TRUE(endsWith(text, "Function TypeManager.inheritNewType expects 3 arguments, received 2.")) << text;
    EXPECT_EQ("", runChunk(L, R"(
        made = typeManager:inheritNewType("Crate", "TestNamedInstance")
        assert(made ~= nil)
        assert(typeManager:findTypeByName("Crate") == made)
        assert(gameTypeManager:inheritNewType("Crate", "TestNamedInstance") == nil)
        assert(typeManager:inheritNewType("Other", "NoSuchParent") == nil)
        assert(typeManager:getTypeRoot() ~= nil)
        assert(typeManager:getNumMissingTypesWithInstances() == 0)
        assert(typeManager:getTypeSaveList(false) == "")
        assert(typeManager:saveTypeScripts(false, {}) == true)
        assert(typeManager:getNumExclusiveComponentTypes(made) == 0)
    )"));
    typebase::TypeBase* crate = types.manager.findTypeByName(DynamicString("Crate"));
    ASSERT_NE(nullptr, crate);
    // Made outside any script: the type script "default".
    EXPECT_EQ(DynamicString("default"), crate->getTypeScript());

    typebase::TypeManager::pushToLua(L, &types.manager, true);
    lua_setglobal(L, "constManager");
    text = runChunk(L, "constManager:deleteType(made)");
    EXPECT_TRUE(endsWith(text, "Function TypeManager.deleteType called for object of invalid type. Object must not be const."))
        << text;
    EXPECT_EQ("", runChunk(L, "assert(constManager:getTypeComponentDependencyChecking() == false)"));
    EXPECT_NE(nullptr, types.manager.findTypeByName(DynamicString("Crate")));
    // The root is not the scripts' to delete.
    EXPECT_EQ("", runChunk(L, "typeManager:deleteType(typeManager:getTypeRoot()); typeManager:deleteType(made)"));
    EXPECT_EQ(nullptr, types.manager.findTypeByName(DynamicString("Crate")));
    EXPECT_NE(nullptr, types.manager.getTypeRoot());
}

TEST_F(TypeManagerLuaTest, InstancesHandOutTheirTypeManager)
{
    InstanceBase* instance = types.world.make<TestNamedInstance>();
    instance->getScriptObject(L).push(L);
    lua_setglobal(L, "made");
    EXPECT_EQ("", runChunk(L, "assert(made:getTypeManager():findTypeByName('TestNamedInstance') ~= nil)"));
    types.world.manager.deleteObject(instance);
}

TEST_F(TypeManagerLuaTest, NamingAScriptAgainForgetsItsDeletedTypes)
{
    typebase::TypeBase* base = types.manager.findTypeByName(DynamicString("TestNamedInstance"));
    typebase::TypeBase* doomed = types.manager.inheritNewType(DynamicString("Doomed"), base, false);
    typebase::TypeBase* kept = types.manager.inheritNewType(DynamicString("Kept"), base, false);
    types.manager.setTypeScript(doomed, DynamicString("crates.qzt"));
    types.manager.deleteTypeAndScript(doomed->getUnifiedHandle());
    ASSERT_EQ(1u, types.manager.getDeletedTypeRecords().size());
    types.manager.setTypeScript(kept, DynamicString("crates.qzt"));
    EXPECT_EQ(0u, types.manager.getDeletedTypeRecords().size());
    EXPECT_EQ(DynamicString("crates.qzt"), kept->getTypeScript());
}

TEST_F(TypeManagerLuaTest, FailedTypeScriptIsRecordedAndNotRunAgain)
{
    EXPECT_EQ("", runChunk(L, "typeManager:loadTypeScript('data/root/missing.qzt')"));
    EXPECT_TRUE(types.manager.hasTypeScriptFailed(DynamicString("data/root/missing.qzt")));
    EXPECT_EQ(1u, types.manager.getTypeScriptStack().size());
    EXPECT_FALSE(types.manager.saveTypeBinary(nullptr));
}

TEST_F(TypeManagerLuaTest, ReferencesReadAsGoneWithTheManager)
{
    {
        TypeManagerTestWorld other;
        other.manager.registerToLua(L);
    }
    EXPECT_EQ("", runChunk(L, "assert(typeManager:findTypeByName('TestNamedInstance') == nil)"));
    types.manager.registerToLua(L);
    EXPECT_EQ("", runChunk(L, "assert(typeManager:findTypeByName('TestNamedInstance') ~= nil)"));
    typebase::TypeManager::unregisterFromLua(L);
    lua_getglobal(L, "gameTypeManager");
    EXPECT_TRUE(lua_isnil(L, -1));
    lua_pop(L, 1);
}

} // namespace
} // namespace qz::engine::base::test
