#include "ResourceTestWorld.h"

#include "qz/script/LuaState.h"
#include "qz/script/LuaValueTypeSupport.h"
#include "qz/script/LuaValueTypes.h"

#include "../objectbase/ReflectTestClasses.h"
#include "../../../script/LuaTestSupport.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <string>

namespace qz::engine::base::resourcebase::test {
namespace {

class ResourceManagerLuaTest : public ::testing::Test
{
protected:
    ResourceManagerLuaTest() : L(objectbase::test::registeredState().getLuaState())
    {
        world.resourceManager.registerToLua(&objectbase::test::registeredState());
    }

    /// The expression's value as text (tostring), or "error: ..." .
    std::string eval(const std::string& expression)
    {
        const std::string code = "return tostring(" + expression + ")";
        const int top = lua_gettop(L);
        std::string result;
        if (luaL_loadstring(L, code.c_str()) != 0 || lua_pcall(L, 0, 1, 0) != 0)
            result = std::string("error: ") + (lua_isstring(L, -1) ? lua_tostring(L, -1) : "?");
        else
            result = lua_tostring(L, -1);
        lua_settop(L, top);
        return result;
    }

    std::string run(const char* code) { return qz::script::test::runChunk(L, code); }

    ResourceTestWorld world;
    lua_State* L;
};

TEST_F(ResourceManagerLuaTest, LookUpsAnswerTheResourcesOwnObjectsOrNil)
{
    TestTextureResource* texture = world.addTexture("data/a.tga");
    EXPECT_EQ(eval("rawequal(resourceManager:findResourceByName('data/a.tga'), "
                   "resourceManager:findResourceByName('data/a.tga'))"),
              "true");
    EXPECT_EQ(eval("resourceManager:findResourceByName('data/a.tga'):getName()"), "data/a.tga");
    EXPECT_EQ(eval("resourceManager:findResourceByName('nope')"), "nil");
    EXPECT_EQ(eval("resourceManager.findResourceByName(5, 'data/a.tga')"), "nil");
    EXPECT_EQ(eval("resourceManager:getResourceRoot():getNumChildren()"), "1");
    EXPECT_EQ(eval("resourceManager:getResourceRoot():getChild(0):getName()"), "data/a.tga");
    EXPECT_EQ(eval("resourceManager:getResourceRoot():getChild(1)"), "nil");
    EXPECT_EQ(eval("resourceManager:isResource(resourceManager:findResourceUH('data/a.tga'))"), "true");
    EXPECT_EQ(eval("resourceManager:manuallyAddFile('data/b.png'):getName()"), "data/b.png");
    EXPECT_EQ(eval("resourceManager:manuallyAddFile('data/b.nope')"), "nil");
    EXPECT_EQ(eval("resourceManager:validateResourceRename('data/a.tga', 'data/B.tga')"), "5");
    EXPECT_EQ(eval("resourceManager:getResourceSaveList(true)"), "");
    EXPECT_EQ(eval("resourceManager:renameResources({})"), "nil");
    EXPECT_EQ(eval("resourceManager:saveResources(false, {})"), "true");
    EXPECT_EQ(eval("resourceManager:getObjectManager() ~= nil"), "true");
    EXPECT_EQ(eval("resourceManager:getResourceClassByFilename('x.unknown') == "
                   "engine.base.resourcebase.ResourceBase.getStaticClassId()"),
              "true");
    EXPECT_EQ(eval("resourceManager:findResourceByGUID(resourceManager:findResourceByName('data/a.tga'):getGUID())"
                   ":getName()"),
              "data/a.tga");
    (void)texture;
}

TEST_F(ResourceManagerLuaTest, MissingNameAnswersTheNullHandleNotNil)
{
    ASSERT_EQ(run("result = resourceManager:findResourceUH('nope')"), "");
    lua_getglobal(L, "result");
    const handle::UH* uh = qz::script::readValueObject<const handle::UH>(L, -1);
    ASSERT_NE(uh, nullptr);
    EXPECT_EQ(*uh, handle::UH_NONE);
    lua_pop(L, 1);
    run("result = nil");
}

TEST_F(ResourceManagerLuaTest, ArgumentErrorsNameTheFunction)
{
    struct Case
    {
        const char* code;
        const char* error;
    };
    const Case cases[] = {
        {"resourceManager.findResourceByName(resourceManager)",
         "Function ResourceManager.findResourceByName expects 2 arguments, received 1."},
        {"resourceManager:isResource()", "Function ResourceManager.isResource expects 1 arguments, received 0."},
        {"resourceManager.saveAllResources(5)", "Function ResourceManager.saveAllResources called for object of invalid type."},
        {"resourceManager:isResource(nil)", "Function ResourceManager.isResource argument 1 is of invalid type 'nil'."},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(qz::script::test::endsWith(run(c.code), c.error)) << c.code << ": " << run(c.code);
}

TEST_F(ResourceManagerLuaTest, LastKnownTextsReachLaterPlaceholders)
{
    const GUID guid = GUID::fromName("data/gone.tga", 1);
    lua_pushnil(L);
    qz::script::pushValueCopy(L, guid);
    lua_setglobal(L, "gone");
    lua_pop(L, 1);
    ASSERT_EQ(run("resourceManager:setLastKnownNameForGUID(gone, 'data/gone.tga')"), "");
    ASSERT_EQ(run("resourceManager:setLastKnownFilenameForGUID(gone, 'data/was/gone.tga')"), "");
    run("gone = nil");
    EXPECT_STREQ(world.resourceManager.getLastKnownName(guid).getChars(), "data/gone.tga");
    EXPECT_STREQ(world.resourceManager.getLastKnownFilename(guid).getChars(), "data/was/gone.tga");
}

TEST_F(ResourceManagerLuaTest, GlobalGoesWithTheManager)
{
    ASSERT_EQ(run("held = resourceManager"), "");
    world.resourceManagerHolder.reset();
    EXPECT_EQ(eval("resourceManager"), "nil");
    EXPECT_NE(run("held:saveAllResources()"), "");
    run("held = nil");
}

} // namespace
} // namespace qz::engine::base::resourcebase::test
