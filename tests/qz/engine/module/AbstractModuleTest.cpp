#include "ModuleTestWorld.h"

#include "qz/engine/base/ObjectProperty.h"
#include "qz/engine/base/treebase/AbstractEditableObjectTreeNode.h"
#include "qz/util/OptionsFileModifier.h"

#include "../base/treebase/LuaTestSupport.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <string>

namespace qz::engine::module::test {
namespace {

using qz::engine::base::ObjectProperty;
using qz::engine::base::treebase::AbstractEditableObjectTreeNode;
using qz::string::DynamicString;

class AbstractModuleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        module = world.addModule("TestModule");
        ASSERT_NE(nullptr, module);
    }

    std::int32_t indexOf(const char* name) const
    {
        return module->getObjectClass()->findPropertyIndexByName(name);
    }

    ModuleTestWorld world;
    TestModule* module = nullptr;
};

TEST_F(AbstractModuleTest, CreationStoresTheDefaultsAsInheritedValuesAndLeavesTheGuid)
{
    EXPECT_TRUE(module->getVSync());
    EXPECT_FLOAT_EQ(0.5f, module->getVolume());
    EXPECT_STREQ("untitled", module->getTitle().getChars());
    EXPECT_EQ(7, module->getSecret());
    EXPECT_EQ(3, module->getPlain());
    for (const char* name : {"VSync", "Plain"})
        EXPECT_EQ(0u, module->getPropertyFlags(indexOf(name)) & AbstractEditableObjectTreeNode::PROPERTY_NOT_INHERITED);
    const ObjectProperty* guid = module->getProperty(indexOf("Guid"));
    ASSERT_NE(nullptr, guid);
    EXPECT_EQ(ObjectProperty::parseFlags("NoUninitializedValueCheck|NoDefaultValueInitialization|NoSave|NoEdit|"
                                         "ExcludeFromType"),
              guid->getFlags());

    module->setPlain(30);
    module->resetPropertyValue("Plain");
    EXPECT_EQ(3, module->getPlain());
    module->resetPropertyValue("NoSuchProperty");
}

TEST_F(AbstractModuleTest, WriteOptionsWritesTheMaskedPropertiesAndOneEmptyLine)
{
    module->setVSync(false);
    std::string out = "kept";
    module->writeOptions(out, 0x100);
    EXPECT_EQ("keptsetOption(testModule, \"VSync\", false)\r\n\r\n", out);

    // Mask 0: every property without NoSave, preference flags or not.
    out.clear();
    module->writeOptions(out, 0);
    EXPECT_NE(std::string::npos, out.find("\"Plain\", 3)\r\n"));
    EXPECT_NE(std::string::npos, out.find("\"Volume\", 0.5)\r\n"));
    EXPECT_EQ(std::string::npos, out.find("Secret"));
    EXPECT_EQ(std::string::npos, out.find("Guid"));

    // Nothing within the mask: not even the empty line.
    out = "kept";
    module->writeOptions(out, 0x200);
    EXPECT_EQ("kept", out);
}

TEST_F(AbstractModuleTest, StringValuesRoundTripThroughTheOptionsReaderWithoutStartingALine)
{
    const char* const values[] = {"say \"hi\"", "C:\\path\\", "two\r\nsetOption(testModule, \"Plain\", 99)", ""};
    for (const char* value : values)
    {
        module->setTitle(DynamicString(value));
        std::string out;
        module->writeOptions(out, 0x800);
        qz::util::OptionsFileModifier reader;
        ASSERT_TRUE(reader.loadFromMemory(out.data(), out.size())) << out;
        EXPECT_STREQ(value, reader.getString("testModule", "Title")) << out;
        EXPECT_FALSE(reader.hasOption("testModule", "Plain")) << out;
    }
}

TEST_F(AbstractModuleTest, ScenesOfOneNameAreFoundOldestFirst)
{
    const DynamicString name("level");
    AbstractModuleScene* first = module->createNewScene(&world.manager, name);
    module->setUpdatePriority(4);
    AbstractModuleScene* second = module->createNewScene(&world.manager, name);
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    EXPECT_NE(first, second);
    EXPECT_EQ(2u, module->getNumScenes());
    EXPECT_EQ(2, module->getNumChildren());
    EXPECT_EQ(module, second->getParent());
    EXPECT_EQ(4, second->getUpdatePriority());
    EXPECT_TRUE(second->getName() == name);
    EXPECT_EQ(first, module->findExistingSceneByName(name));
    EXPECT_EQ(nullptr, module->findExistingSceneByName(DynamicString()));
    EXPECT_EQ(nullptr, module->getScene(2));

    module->deleteScene(&world.manager, first);
    EXPECT_EQ(second, module->findExistingSceneByName(name));
    EXPECT_EQ(1u, module->getNumScenes());
    EXPECT_EQ(1, module->getNumChildren());
    // A scene that is not registered changes nothing.
    module->deleteScene(&world.manager, first);
    EXPECT_EQ(1u, module->getNumScenes());
}

TEST_F(AbstractModuleTest, LuaGetSceneTruncatesItsIndexAndGivesNilOutside)
{
    module->createNewScene(&world.manager, DynamicString("a"));
    AbstractModuleScene* second = module->createNewScene(&world.manager, DynamicString("b"));
    world.root->registerModulesAsLuaGlobals();
    lua_State* L = world.lua();
    namespace lt = base::treebase::test;
    EXPECT_EQ("", lt::runLua(L, "picked = testModule:getScene(1.9); below = testModule:getScene(-1);"
                                "beyond = testModule:getScene(2); count = testModule:getNumScenes();"
                                "children = testModule:getNumChildren()"));
    lua_getglobal(L, "picked");
    EXPECT_EQ(second, AbstractEditableObjectTreeNode::toNode(L, -1, true));
    lua_pop(L, 1);
    EXPECT_EQ("nil", lt::luaGlobalText(L, "below"));
    EXPECT_EQ("nil", lt::luaGlobalText(L, "beyond"));
    EXPECT_EQ("2", lt::luaGlobalText(L, "count"));
    EXPECT_EQ("2", lt::luaGlobalText(L, "children"));
    EXPECT_EQ("", lt::runLua(L, "testModule:setPropertyValue(testModule:findPropertyIndexByName('Plain'), 12);"
                                "testModule:resetPropertyValue('Plain')"));
    EXPECT_EQ(3, module->getPlain());
    lt::clearLuaGlobals(L, {"testModule", "picked", "below", "beyond", "count", "children"});
}

TEST_F(AbstractModuleTest, AddingAChildOfAnotherParentMovesIt)
{
    TestModule* other = world.addModule("Other");
    AbstractModuleScene* scene = module->createNewScene(&world.manager, DynamicString("s"));
    ASSERT_TRUE(other->addChild(scene));
    EXPECT_EQ(0, module->getNumChildren());
    EXPECT_EQ(other, scene->getParent());
    EXPECT_EQ(nullptr, other->getChild(1));
    EXPECT_EQ(nullptr, other->getChild(-1));
    // The scene left its module's list with its children.
    EXPECT_EQ(0u, module->getNumScenes());
}

TEST_F(AbstractModuleTest, ASceneDestroyedWithoutDeleteSceneLeavesTheList)
{
    AbstractModuleScene* scene = module->createNewScene(&world.manager, DynamicString("gone"));
    world.manager.deleteObject(scene);
    EXPECT_EQ(0u, module->getNumScenes());
    EXPECT_EQ(nullptr, module->getScene(0));
    EXPECT_EQ(nullptr, module->findExistingSceneByName(DynamicString("gone")));
}

} // namespace
} // namespace qz::engine::module::test
