#include "qz/filtering/FilterResource.h"

#include "qz/engine/base/ObjectProperty.h"
#include "qz/engine/base/objectbase/ClassId.h"
#include "qz/engine/base/treewalker/filter/IWalkerThreadFilter.h"
#include "qz/engine/base/treewalker/filter/commonfilter/MultiLevelWalkerThreadFilter.h"
#include "qz/script/LuaValueTypes.h"

#include "FilteringTestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace qz::filtering::test {
namespace {

using qz::engine::base::ObjectProperty;
using qz::engine::base::filter::test::FilterTestNode;
using qz::engine::base::objectbase::makeClassId;
using qz::engine::base::treewalker::filter::IWalkerThreadFilter;
using qz::string::DynamicString;

/// A complete filter script with the given id whose object test passes everything and
/// whose child test refuses, so that a loaded script filter is told from the failsafe.
std::string filterScript(const std::string& id, const std::string& name = "\"Lights\"")
{
    return "defineFilterId = " + id + "\n" + "filterName = " + name + "\n" +
           "filterDescription = \"Only lights\"\n"
           "createdFilter = { valid = true }\n"
           "filters_" +
           (id.front() == '"' ? id.substr(1, id.size() - 2) : id) +
           "_filterObject = function(uh) lastAsked = tostring(uh); return true end\n"
           "filters_" +
           (id.front() == '"' ? id.substr(1, id.size() - 2) : id) +
           "_filterChildIteration = function(uh) return false end\n";
}

class FilterResourceTest : public ::testing::Test
{
protected:
    FilterResourceTest()
    {
        qz::script::registerUHToLua(state->getLuaState());
        module = world.createModule();
        module->start();
    }

    /// A filter resource of the resource tree for a script with the given text.
    FilterResource* addScript(const char* fileName, const std::string& text)
    {
        files.files[fileName] = text;
        return world.addFilter(fileName);
    }

    /// A filter resource of any name, made as the resource tree makes one.
    FilterResource* addNamed(const char* fileName)
    {
        return dynamic_cast<FilterResource*>(
            world.resourceManager.createNewResource(makeClassId("FRes"), DynamicString(fileName), true));
    }

    long logged(const std::string& text) const { return countLines(world.logger.lines, text); }

    long reads(const std::string& name) const { return std::count(files.reads.begin(), files.reads.end(), name); }

    /// Registration logs its own diagnostics: done before the logger records.
    const bool registered = (registeredState(), true);
    qz::script::test::MapFileSource files;
    std::unique_ptr<qz::script::LuaState> state =
        std::make_unique<qz::script::LuaState>(&files, nullptr, "filterResources");
    FilteringTestWorld world{state.get()};
    FilteringModule* module = nullptr;
    FilterTestNode node{"node"};
};

TEST_F(FilterResourceTest, ScriptFilterLoadsOnFirstUseWithItsTextsAndFunctions)
{
    FilterResource* resource = addScript("data/filter/lights.qzfilt", filterScript("\"lights\""));
    ASSERT_NE(nullptr, resource);
    EXPECT_EQ(makeClassId("FRes"), resource->getObjectClass()->getClassId());
    EXPECT_EQ(FilterResource::STATISTICS_CATEGORY, resource->getStatisticsCategory());
    EXPECT_EQ(1, module->getAmountOfFilters());
    EXPECT_FALSE(resource->isFilterLoaded());
    EXPECT_EQ(0, reads("data/filter/lights.qzfilt"));

    // Reading a text property loads.
    const ObjectProperty* nameProperty = resource->findPropertyByName(DynamicString("FilterName"));
    ASSERT_NE(nullptr, nameProperty);
    EXPECT_EQ(ObjectProperty::FLAGS_READ_ONLY, nameProperty->getFlags() & ObjectProperty::FLAGS_READ_ONLY);
    EXPECT_EQ(DynamicString("Lights"), nameProperty->getDynamicString(resource));
    EXPECT_TRUE(resource->isFilterLoaded());
    EXPECT_EQ(DynamicString("Only lights"), resource->getFilterDescription());
    EXPECT_EQ(DynamicString("data/filter/lights.qzfilt"), resource->getFilterFilename());
    EXPECT_EQ(DynamicString("filters_lights_filterObject"), resource->getObjectFunctionName());
    EXPECT_EQ(DynamicString("filters_lights_filterChildIteration"), resource->getChildIterationFunctionName());

    IWalkerThreadFilter* filter = resource->getFilter();
    ASSERT_NE(nullptr, filter);
    EXPECT_TRUE(filter->doesFilterAllow(&node));
    EXPECT_FALSE(filter->doesFilterAllowChildren(&node));
    EXPECT_TRUE(world.logger.lines.empty());

    world.manager.deleteObject(resource);
    EXPECT_EQ(0, module->getAmountOfFilters());
}

TEST_F(FilterResourceTest, NumericIdsAndFalseValidityLoadNormally)
{
    std::string script = filterScript("12", "7");
    script.replace(script.find("valid = true"), 12, "valid = false");
    FilterResource* resource = addScript("data/filter/numbered.qzfilt", script);
    EXPECT_EQ(DynamicString("7"), resource->getFilterName());
    EXPECT_EQ(DynamicString("filters_12_filterObject"), resource->getObjectFunctionName());
    EXPECT_EQ(DynamicString("filters_12_filterChildIteration"), resource->getChildIterationFunctionName());
    EXPECT_FALSE(resource->getFilter()->doesFilterAllowChildren(&node));
    EXPECT_TRUE(world.logger.lines.empty());
}

TEST_F(FilterResourceTest, MissingOrUnusableDataGivesTheAllowAllFilter)
{
    const std::string complete = filterScript("\"broken\"");
    struct Case
    {
        const char* what;
        std::string script;
    };
    const Case cases[] = {
        {"no id", complete + "defineFilterId = nil\n"},
        {"no name", complete + "filterName = nil\n"},
        {"no description", complete + "filterDescription = nil\n"},
        {"name is a table", complete + "filterName = {}\n"},
        {"created filter is a number", complete + "createdFilter = 3\n"},
        {"no validity", complete + "createdFilter = {}\n"},
    };
    int number = 0;
    for (const Case& c : cases)
    {
        const std::string fileName = "data/filter/broken" + std::to_string(number++) + ".qzfilt";
        world.logger.lines.clear();
        // Each script starts from the globals the previous one left.
        state->doString("defineFilterId = nil; filterName = nil; filterDescription = nil; createdFilter = nil");
        FilterResource* resource = addScript(fileName.c_str(), c.script);
        ASSERT_NE(nullptr, resource) << c.what;
        IWalkerThreadFilter* filter = resource->getFilter();
        ASSERT_NE(nullptr, filter) << c.what;
        EXPECT_TRUE(filter->doesFilterAllow(&node)) << c.what;
        EXPECT_TRUE(filter->doesFilterAllowChildren(&node)) << c.what;
        // Texts read before the missing value are not applied.
        EXPECT_EQ(DynamicString("(Name missing)"), resource->getFilterName()) << c.what;
        EXPECT_EQ(DynamicString("(Description missing)"), resource->getFilterDescription()) << c.what;
        EXPECT_EQ(1, logged("qz::filtering::FilterResource::loadImmediately - Filter resource file did not contain "
                            "all required data. Filename was: " +
                            fileName))
            << c.what;
        EXPECT_EQ(1, logged("A failsafe allow-all filter has applied to filter that failed loading. Filename was: " +
                            fileName))
            << c.what;
    }
}

TEST_F(FilterResourceTest, ScriptsThatDoNotRunGiveTheAllowAllFilter)
{
    FilterResource* missing = addNamed("data/filter/missing.qzfilt");
    FilterResource* broken = addScript("data/filter/syntax.qzfilt", "this is not lua");
    for (FilterResource* resource : {missing, broken})
    {
        ASSERT_NE(nullptr, resource);
        EXPECT_TRUE(resource->getFilter()->doesFilterAllow(&node));
        EXPECT_EQ(DynamicString("(Name missing)"), resource->getFilterName());
    }
    EXPECT_EQ(1, logged("Failed to load filter resource file. Filename was: data/filter/missing.qzfilt"));
    EXPECT_EQ(1, logged("Failed to load filter resource file. Filename was: data/filter/syntax.qzfilt"));
    EXPECT_EQ(2, logged("A failsafe allow-all filter has applied"));
}

TEST_F(FilterResourceTest, NativeNamesComeFromTheModulesRegistry)
{
    FilterResource* denyAll = addNamed("data/filter/native/nativefilter_composite_denyall_denyall.qzfilt");
    ASSERT_NE(nullptr, denyAll);
    EXPECT_FALSE(denyAll->getFilter()->doesFilterAllow(&node));
    EXPECT_TRUE(denyAll->getFilter()->doesFilterAllowChildren(&node));
    // Native filters have no script texts.
    EXPECT_EQ(DynamicString("(Name missing)"), denyAll->getFilterName());
    EXPECT_TRUE(world.logger.lines.empty());
    EXPECT_TRUE(files.reads.empty());

    // The folder alone names the native filter "", which does not exist.
    FilterResource* folder = addNamed("data/filter/native/");
    ASSERT_NE(nullptr, folder);
    EXPECT_TRUE(folder->getFilter()->doesFilterAllow(&node));
    EXPECT_EQ(1, logged("qz::filtering::createNewNativeFilter - No native filter of name \"\" exists."));
    EXPECT_EQ(1, logged("failed loading. Filename was: data/filter/native/"));

    FilterResource* unknown = addNamed("data/filter/native/nativefilter_nothing.qzfilt");
    EXPECT_TRUE(unknown->getFilter()->doesFilterAllow(&node));
    EXPECT_EQ(1, logged("No native filter of name \"nativefilter_nothing.qzfilt\" exists."));

    // The folder's name is compared in its letter case: this one is a script, and missing.
    FilterResource* otherCase = addNamed("data/Filter/native/nativefilter_composite_denyall_denyall.qzfilt");
    EXPECT_TRUE(otherCase->getFilter()->doesFilterAllow(&node));
    EXPECT_EQ(1, logged("Failed to load filter resource file. Filename was: data/Filter/native/"));
}

TEST_F(FilterResourceTest, ReloadingBuildsTheFilterAgainAndKeepsTheOldOneAlive)
{
    FilterResource* resource = addScript("data/filter/reload.qzfilt", filterScript("\"reload\""));
    IWalkerThreadFilter* first = resource->getFilter();
    // A multi-level filter built before the reload keeps using the old filter.
    std::unique_ptr<qz::engine::base::treewalker::filter::commonfilter::MultiLevelWalkerThreadFilter> multiLevel(
        module->parseNewMultiLevelFilterFromString("0,data/filter/reload.qzfilt"));
    ASSERT_EQ(1u, multiLevel->getLevelCount());

    files.files["data/filter/reload.qzfilt"] = filterScript("\"reload\"", "\"Reloaded\"");
    ObjectProperty* reload = resource->findPropertyByName(DynamicString("DevReloadFilter"));
    ASSERT_NE(nullptr, reload);
    EXPECT_NE(0u, reload->getFlags() & ObjectProperty::FLAG_NO_SAVE);
    reload->setBool(resource, false);
    EXPECT_EQ(DynamicString("Lights"), resource->getFilterName());
    EXPECT_EQ(0, logged("Reloading filter"));

    reload->setBool(resource, true);
    EXPECT_FALSE(reload->getBool(resource));
    EXPECT_EQ(1, logged("Reloading filter: data/filter/reload.qzfilt"));
    EXPECT_EQ(DynamicString("Reloaded"), resource->getFilterName());
    EXPECT_NE(first, resource->getFilter());
    EXPECT_TRUE(multiLevel->doesFilterAllow(&node));

    // A script that no longer loads keeps the filter and texts it had, without the failsafe.
    IWalkerThreadFilter* second = resource->getFilter();
    files.files["data/filter/reload.qzfilt"] = "createdFilter = nil";
    EXPECT_FALSE(resource->reloadFilter());
    EXPECT_EQ(second, resource->getFilter());
    EXPECT_EQ(DynamicString("Reloaded"), resource->getFilterName());
    EXPECT_EQ(1, logged("did not contain all required data"));
    EXPECT_EQ(0, logged("failsafe"));
}

TEST_F(FilterResourceTest, UnloadingKeepsTheBuiltFilter)
{
    FilterResource* resource = addScript("data/filter/kept.qzfilt", filterScript("\"kept\""));
    resource->requestLoad();
    EXPECT_EQ(qz::engine::base::resourcebase::ResourceBase::LOAD_STATE_LOADED, resource->getLoadState());
    IWalkerThreadFilter* filter = resource->getFilter();
    const long readsAfterLoad = reads("data/filter/kept.qzfilt");

    resource->unload();
    EXPECT_EQ(qz::engine::base::resourcebase::ResourceBase::LOAD_STATE_NOT_LOADED, resource->getLoadState());
    EXPECT_TRUE(resource->isFilterLoaded());
    resource->requestLoad();
    EXPECT_EQ(qz::engine::base::resourcebase::ResourceBase::LOAD_STATE_LOADED, resource->getLoadState());
    EXPECT_EQ(filter, resource->getFilter());
    EXPECT_EQ(readsAfterLoad, reads("data/filter/kept.qzfilt"));
}

TEST_F(FilterResourceTest, ScriptsWithTheSameIdShareTheFunctionsOfTheLastOneRun)
{
    std::string refusing = filterScript("\"same\"");
    refusing.replace(refusing.find("return true"), 11, "return false");
    FilterResource* first = addScript("data/filter/first.qzfilt", filterScript("\"same\""));
    FilterResource* second = addScript("data/filter/second.qzfilt", refusing);
    EXPECT_TRUE(first->getFilter()->doesFilterAllow(&node));
    EXPECT_FALSE(second->getFilter()->doesFilterAllow(&node));
    EXPECT_FALSE(first->getFilter()->doesFilterAllow(&node));
}

TEST_F(FilterResourceTest, ConcurrentReadersShareOneBuiltFilter)
{
    FilterResource* resource = addNamed("data/filter/native/nativefilter_composite_lights_allowall.qzfilt");
    std::vector<IWalkerThreadFilter*> seen(8, nullptr);
    std::vector<std::thread> readers;
    for (std::size_t i = 0; i < seen.size(); ++i)
        readers.emplace_back([&seen, resource, i] { seen[i] = resource->getFilter(); });
    for (std::thread& reader : readers)
        reader.join();
    for (IWalkerThreadFilter* filter : seen)
        EXPECT_EQ(seen[0], filter);
    EXPECT_NE(nullptr, seen[0]);
}

} // namespace
} // namespace qz::filtering::test
