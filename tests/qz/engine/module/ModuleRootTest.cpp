#include "ModuleTestWorld.h"

#include "platform/sys/FakeUserFolders.h"
#include "qz/engine/base/ObjectProperty.h"
#include "qz/engine/base/treebase/AbstractEditableObjectTreeNode.h"
#include "qz/util/OptionsFileModifier.h"

#include "../base/treebase/LuaTestSupport.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace qz::engine::module::test {
namespace {

using qz::string::DynamicString;
using Log = std::vector<std::string>;

class ModuleRootTest : public ::testing::Test
{
protected:
    ModuleTestWorld world;
};

TEST_F(ModuleRootTest, UpdatesInAscendingPriorityKeepingChildOrderForTies)
{
    world.addModule("A", 0);
    world.addModule("B", -5);
    TestModule* c = world.addModule("C", 0);
    world.root->update(0.016f);
    EXPECT_EQ((Log{"update B", "update A", "update C"}), moduleLog());

    // Worked out again every frame.
    moduleLog().clear();
    c->setUpdatePriority(-10);
    world.root->update(0.016f);
    EXPECT_EQ((Log{"update C", "update B", "update A"}), moduleLog());
}

TEST_F(ModuleRootTest, StartsAllThenTellsThemAndStopsOnlyStartedOnes)
{
    world.addModule("A");
    world.addModule("B");
    ASSERT_TRUE(world.root->start());
    EXPECT_EQ((Log{"start A", "start B", "started A", "started B"}), moduleLog());
    EXPECT_TRUE(world.root->isStarted());
    moduleLog().clear();
    world.root->stop();
    EXPECT_EQ((Log{"stop A", "stop B"}), moduleLog());
    moduleLog().clear();
    world.root->stop();
    EXPECT_TRUE(moduleLog().empty());
}

TEST_F(ModuleRootTest, AFailedStartStopsTheStartedAndStartsNoFurther)
{
    TestModule* a = world.addModule("A");
    TestModule* b = world.addModule("B");
    TestModule* c = world.addModule("C");
    b->failStart = true;
    EXPECT_FALSE(world.root->start());
    EXPECT_EQ((Log{"start A", "start B", "stop A"}), moduleLog());
    EXPECT_FALSE(a->isStarted());
    EXPECT_FALSE(b->isStarted());
    EXPECT_FALSE(c->isStarted());
    EXPECT_FALSE(world.root->isStarted());
}

TEST_F(ModuleRootTest, ModulesAreLuaGlobalsNamedByTheirClassWithALowerCaseFirstLetter)
{
    TestModule* module = world.addModule("A");
    world.root->registerModulesAsLuaGlobals();
    lua_State* L = world.lua();
    module->setPlain(41);
    EXPECT_EQ("", base::treebase::test::runLua(
                      L, "assert(testModule:getPropertyValue(testModule:findPropertyIndexByName('Plain')) == 41)"));
    base::treebase::test::clearLuaGlobals(L, {"testModule"});
}

/// A working folder of the test's own, left again when the test ends.
class TemporaryFolder
{
public:
    TemporaryFolder()
    {
        char pattern[] = "/tmp/qzmoduleXXXXXX";
        path = ::mkdtemp(pattern);
        previous = std::filesystem::current_path();
    }
    ~TemporaryFolder()
    {
        std::filesystem::current_path(previous);
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    void write(const std::string& relative, const std::string& text) const
    {
        const std::filesystem::path file = std::filesystem::path(path) / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    std::string read(const std::string& relative) const
    {
        std::ifstream in(std::filesystem::path(path) / relative, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::string path;
    std::filesystem::path previous;
};

/// Installs user folders whose application-data folder lies in a temporary folder.
class FakeUserDataFolder
{
public:
    explicit FakeUserDataFolder(const TemporaryFolder& folder)
    {
        fake.setAppData(folder.path + "/Velan1/");
        qz::platform::sys::UserFolders::install(&fake);
    }
    ~FakeUserDataFolder() { qz::platform::sys::UserFolders::install(nullptr); }

    qz::platform::sys::FakeUserFolders fake;
};

TEST_F(ModuleRootTest, UserPreferencesSaveAndLoadOnlyTheLocalPreferenceProperties)
{
    TemporaryFolder folder;
    FakeUserDataFolder userFolder(folder);
    TestModule* module = world.addModule("TestModule");
    module->setVSync(false);
    module->setVolume(0.25f);
    module->setSecret(99);
    world.root->saveUserPreferences(true);
    // The missing "Velan1" folder is made; only the 0x500 properties are written.
    EXPECT_EQ("setOption(testModule, \"VSync\", false)\r\nsetOption(testModule, \"Volume\", 0.25)\r\n\r\n",
              folder.read("Velan1/options.txt"));

    // Module names match without regard to case; an option data property is not applied.
    folder.write("Velan1/options.txt", "setOption(TESTMODULE, \"VSync\", true)\r\n"
                                       "setOption(testmodule, \"Title\", \"changed\")\r\n"
                                       "setOption(testModule, \"Plain\", 40)\r\n"
                                       "setOption(noSuchModule, \"VSync\", false)\r\n");
    world.root->loadUserPreferences(true);
    EXPECT_TRUE(module->getVSync());
    EXPECT_STREQ("untitled", module->getTitle().getChars());
    EXPECT_EQ(3, module->getPlain());
    world.root->loadUserPreferences(false);
    EXPECT_STREQ("changed", module->getTitle().getChars());
}

TEST_F(ModuleRootTest, DefaultModulePropertiesApplyEveryEntryTheSecondFileWinning)
{
    TemporaryFolder folder;
    std::filesystem::current_path(folder.path);
    TestModule* module = world.addModule("TestModule");
    // Missing files apply nothing and are no error.
    world.root->loadDefaultModuleProperties();
    EXPECT_EQ(3, module->getPlain());

    folder.write("data/misc/default_module_properties.txt",
                 "setOption(testModule, \"Plain\", 10)\r\nsetOption(testModule, \"Secret\", 11)\r\n"
                 "setOption(testModule, \"Guid\", 5)\r\nsetOption(testModule, \"Missing\", 1)\r\n");
    folder.write("data/misc/mod_default_module_properties.txt", "setOption(testModule, \"Plain\", 20)\r\n");
    world.root->loadDefaultModuleProperties();
    EXPECT_EQ(20, module->getPlain());
    EXPECT_EQ(11, module->getSecret());
}

TEST_F(ModuleRootTest, OptionDataRoundTripsThroughMemoryFromTheReadPosition)
{
    TestModule* module = world.addModule("TestModule");
    module->setTitle(DynamicString("saved"));
    std::string data = "header";
    world.root->writeOptionData(data);
    EXPECT_EQ("headersetOption(testModule, \"Title\", \"saved\")\r\n\r\n", data);
    module->setTitle(DynamicString("other"));
    world.root->loadOptionData(data.data(), data.size(), 6);
    EXPECT_STREQ("saved", module->getTitle().getChars());
    // A read position at or past the end applies nothing.
    module->setTitle(DynamicString("other"));
    world.root->loadOptionData(data.data(), data.size(), data.size() + 5);
    EXPECT_STREQ("other", module->getTitle().getChars());
}

TEST_F(ModuleRootTest, AValueTheReaderCannotParseLeavesThePropertyAsItWas)
{
    TestModule* module = world.addModule("TestModule");
    module->setTitle(DynamicString("kept"));
    module->setPlain(8);
    const std::string text = "setOption(testModule, \"Title\", \"" + std::string(3000, 'x') +
                             "\")\r\nsetOption(testModule, \"Plain\", \"text\")\r\n"
                             "setOption(testModule, \"VSync\", false)\r\n";
    world.root->loadModulePropertiesFromMemory(text.data(), text.size(), 0);
    EXPECT_STREQ("kept", module->getTitle().getChars());
    EXPECT_EQ(8, module->getPlain());
    EXPECT_FALSE(module->getVSync());
}

TEST_F(ModuleRootTest, AnEntryOnlyTriesTheFirstModuleOfItsName)
{
    TestModule* first = world.addModule("Same");
    TestModule* second = world.addModule("same");
    const std::string text = "setOption(same, \"Plain\", 5)";
    world.root->loadModulePropertiesFromMemory(text.data(), text.size(), 0);
    EXPECT_EQ(5, first->getPlain());
    EXPECT_EQ(3, second->getPlain());
}

} // namespace
} // namespace qz::engine::module::test
