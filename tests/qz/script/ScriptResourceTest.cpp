#include "ScriptTestWorld.h"

#include "qz/engine/base/objectbase/ClassId.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qz::script::test {

namespace {

using qz::engine::base::objectbase::makeClassId;
using qz::engine::base::resourcebase::ResourceBase;
using qz::engine::base::resourcebase::ResourceManager;
using qz::string::DynamicString;

class ScriptResourceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        module = world.createModule();
        ASSERT_NE(nullptr, module);
    }

    ScriptTestWorld world;
    ScriptModule* module = nullptr;
};

TEST_F(ScriptResourceTest, NewResourceHasNothingToSaveAndItsOwnCategory)
{
    ScriptResource* resource = world.addScript("data/script/init.lua");
    ASSERT_NE(nullptr, resource);
    EXPECT_EQ(ScriptResource::STATISTICS_CATEGORY, resource->getStatisticsCategory());
    EXPECT_EQ(ResourceBase::LOAD_STATE_NOT_LOADED, resource->getLoadState());
    EXPECT_FALSE(resource->isScriptSaveNeeded());
    EXPECT_FALSE(resource->hasResourceScript());
    EXPECT_TRUE(resource->getObjectClass()->isOfClassId(ResourceManager::BASE_CLASS_ID));
    // Its GUID is the one of its file name, which every run derives alike.
    EXPECT_EQ(qz::engine::base::GUID::fromName("data/script/init.lua", 1), resource->getGUID());
}

TEST_F(ScriptResourceTest, LoadsInTheSameCallThatAsksForIt)
{
    ScriptResource* resource = world.addScript("data/script/init.lua");
    ASSERT_NE(nullptr, resource);
    std::vector<std::string> events;
    auto loaded = resource->connectLoaded([&events] { events.push_back("loaded"); });
    auto unloaded = resource->connectUnloaded([&events] { events.push_back("unloaded"); });

    resource->requestLoad();
    EXPECT_EQ(ResourceBase::LOAD_STATE_LOADED, resource->getLoadState());
    resource->unload();
    EXPECT_EQ(ResourceBase::LOAD_STATE_NOT_LOADED, resource->getLoadState());
    EXPECT_EQ((std::vector<std::string>{"loaded", "unloaded"}), events);
}

TEST_F(ScriptResourceTest, DeletingALoadedResourceUnloadsItAndLeavesTheModulesList)
{
    ScriptResource* resource = world.addScript("data/script/init.lua");
    ScriptResource* other = world.addScript("data/script/menu.lua");
    ASSERT_NE(nullptr, resource);
    ASSERT_NE(nullptr, other);
    resource->requestLoad();
    std::int32_t unloads = 0;
    auto connection = resource->connectUnloaded([&unloads] { ++unloads; });

    world.resourceManager.deleteResource(resource);
    EXPECT_EQ(1, unloads);
    ASSERT_EQ(1u, module->getTrackedScriptResources().size());
    EXPECT_EQ(other, module->getTrackedScriptResources()[0]);

    // A resource that was never loaded goes without an unload.
    world.resourceManager.deleteResource(other);
    EXPECT_TRUE(module->getTrackedScriptResources().empty());
}

TEST_F(ScriptResourceTest, OnlyTheExactLuaExtensionMakesScriptResources)
{
    const std::uint32_t script = makeClassId("ScrR");
    // A second registration of the extension leaves the first.
    world.resourceManager.addResourceExtension("lua", makeClassId("TexR"));
    struct Case
    {
        const char* fileName;
        bool isScript;
    };
    const Case cases[] = {
        {"data/script/init.lua", true},
        {"init.lua", true},
        {"data/script/init.LUA", false},
        {"data/script.lua/readme", false},
        {"data/script/init.luac", false},
        {"data/script/lua", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.fileName);
        EXPECT_EQ(c.isScript ? script : ResourceManager::BASE_CLASS_ID,
                  world.resourceManager.getResourceClassByFilename(c.fileName));
        ResourceBase* resource = world.resourceManager.manuallyAddFile(DynamicString(c.fileName));
        EXPECT_EQ(c.isScript, resource != nullptr);
        EXPECT_EQ(c.isScript, dynamic_cast<ScriptResource*>(resource) != nullptr);
    }
    EXPECT_EQ(2u, module->getTrackedScriptResources().size());
}

} // namespace

} // namespace qz::script::test
