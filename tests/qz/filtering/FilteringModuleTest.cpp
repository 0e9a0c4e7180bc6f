#include "qz/filtering/FilteringModule.h"

#include "qz/engine/base/ObjectProperty.h"
#include "qz/engine/base/objectbase/ClassId.h"
#include "qz/engine/base/treebase/AbstractEditableObjectTreeNode.h"
#include "qz/engine/base/treewalker/filter/commonfilter/MultiLevelWalkerThreadFilter.h"
#include "qz/engine/resource/filter/ResourceSizeExceedsFilter.h"
#include "qz/filtering/FilterSharedState.h"
#include "qz/filtering/NativeFilters.h"

#include "FilteringTestWorld.h"

#include "qz/script/LuaTestSupport.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <limits>
#include <memory>
#include <string>

namespace qz::filtering::test {
namespace {

using qz::engine::base::ObjectProperty;
using qz::engine::base::objectbase::makeClassId;
using qz::engine::base::treebase::AbstractEditableObjectTreeNode;
using qz::engine::resource::filter::ResourceSizeExceedsFilter;
using qz::string::DynamicString;

constexpr const char* ALLOW_ALL = "data/filter/native/nativefilter_composite_allowall_allowall.qzfilt";
constexpr const char* LIGHTS = "data/filter/native/nativefilter_composite_lights_allowall.qzfilt";
constexpr const char* FILTER_RESOURCES =
    "data/filter/native/nativefilter_composite_filterresource_allowall.qzfilt";

class FilteringModuleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        module = world.createModule();
        ASSERT_NE(nullptr, module);
    }

    void TearDown() override
    {
        // The editor settings are process-wide: leave them as the process started.
        if (module != nullptr)
        {
            for (auto setter : {&FilteringModule::setInstanceSearchString, &FilteringModule::setTypeSearchString,
                                &FilteringModule::setResourceSearchString,
                                &FilteringModule::setChooseObjectDialogClassString,
                                &FilteringModule::setChooseObjectDialogSearchString,
                                &FilteringModule::setAddComponentTypeDialogSearchString})
                (module->*setter)(DynamicString());
            module->setVisibleLayers(0);
            module->setResourceSizeFilteringPlatform(ResourceSizeFilteringPlatformCurrent);
            module->setCustomResourceSizeLimitKilobytes(0);
            module->setCustomResourceGraphicsSizeLimitKilobytes(0);
        }
        activeLayerMask = 0;
    }

    FilteringTestWorld world{&registeredState()};
    FilteringModule* module = nullptr;
};

TEST_F(FilteringModuleTest, PropertiesFollowTheModuleBaseInOrderWithTheirDefaultsAndFlags)
{
    EXPECT_EQ(makeClassId("Filt"), module->getObjectClass()->getClassId());
    const char* const names[] = {
        "InstanceSearchString", "TypeSearchString", "ResourceSearchString", "ChooseObjectDialogClassString",
        "ChooseObjectDialogSearchString", "AddComponentTypeDialogSearchString", "VisibleLayers", "ActiveLayer",
        "InstanceFilterString", "TypeFilterString", "ResourceFilterString", "ChooseObjectDialogFilterString",
        "VisibilityFilterString", "DebugVisualizeFilterString", "HighlightFilterString", "SelectionFilterString",
        "RecentFilterString", "AddComponentTypeDialogFilterString", "ModuleTreeFilterString", "AmountOfFilters",
        "ResourceSizeFilteringPlatform", "CustomResourceSizeLimitKilobytes",
        "CustomResourceGraphicsSizeLimitKilobytes"};
    constexpr std::int32_t own = static_cast<std::int32_t>(std::size(names));
    const std::int32_t count = module->getNumProperties();
    ASSERT_EQ(qz::engine::module::AbstractModule::getStaticObjectClass()->getPropertyCount() + own, count);
    for (std::int32_t i = 0; i < own; ++i)
    {
        const ObjectProperty* property = module->getProperty(count - own + i);
        ASSERT_NE(nullptr, property);
        EXPECT_STREQ(names[i], property->getName().getChars());
        // AmountOfFilters is read-only, which includes NoSave.
        const bool noSave = i < 20;
        EXPECT_EQ(noSave, (property->getFlags() & ObjectProperty::FLAG_NO_SAVE) != 0) << names[i];
    }
    EXPECT_EQ(ObjectProperty::FLAGS_READ_ONLY,
              module->getProperty(count - 4)->getFlags() & ObjectProperty::FLAGS_READ_ONLY);

    // A new module already holds the registered defaults, and a reset stores them again.
    EXPECT_EQ(0xFFFF, module->getVisibleLayers());
    EXPECT_EQ(qz::engine::base::LayerDefault, module->getActiveLayer());
    EXPECT_STREQ("0,All", module->getInstanceFilterString().getChars());
    for (std::int32_t i = count - own; i < count; ++i)
        module->getProperty(i)->resetToDefault(module);
    EXPECT_EQ(0xFFFF, module->getVisibleLayers());
    EXPECT_EQ(DynamicString("0,All"), module->getInstanceFilterString());
    EXPECT_EQ(DynamicString("0,All"), module->getModuleTreeFilterString());
    EXPECT_TRUE(module->getTypeSearchString().isEmpty());
    EXPECT_EQ(0, module->getCustomResourceSizeLimitKilobytes());
}

TEST_F(FilteringModuleTest, SettersWriteTheSharedStateOfTheChainedFilters)
{
    module->setInstanceSearchString(DynamicString("crate"));
    module->setTypeSearchString(DynamicString("type"));
    module->setResourceSearchString(DynamicString("res"));
    module->setChooseObjectDialogClassString(DynamicString("AbstractRenderComponent"));
    module->setChooseObjectDialogSearchString(DynamicString("choose"));
    module->setAddComponentTypeDialogSearchString(DynamicString("add"));
    EXPECT_EQ(DynamicString("crate"), getInstanceSearchString());
    EXPECT_EQ(DynamicString("type"), getTypeSearchString());
    EXPECT_EQ(DynamicString("res"), getResourceSearchString());
    EXPECT_EQ(DynamicString("AbstractRenderComponent"), getChooseObjectDialogClassString());
    EXPECT_EQ(DynamicString("choose"), getChooseObjectDialogSearchString());
    EXPECT_EQ(DynamicString("add"), getAddComponentTypeDialogSearchString());
    EXPECT_EQ(DynamicString("crate"), module->getInstanceSearchString());

    module->setVisibleLayers(0x12);
    EXPECT_EQ(0x12u, visibleLayersMask);

    // The layer is taken modulo 32 for the shift; the property keeps it as given.
    const struct
    {
        std::int32_t layer;
        std::uint32_t mask;
    } layers[] = {{0, 0x1u}, {1, 0x2u}, {13, 0x2000u}, {31, 0x80000000u}, {32, 0x1u}, {40, 0x100u}, {-1, 0x80000000u}};
    for (const auto& entry : layers)
    {
        module->setActiveLayer(static_cast<qz::engine::base::Layer>(entry.layer));
        EXPECT_EQ(entry.mask, activeLayerMask) << entry.layer;
        EXPECT_EQ(entry.layer, module->getActiveLayer());
    }

    // Filter strings are stored only.
    module->setHighlightFilterString(DynamicString("0,Lights|1,Audio"));
    EXPECT_EQ(DynamicString("0,Lights|1,Audio"), module->getHighlightFilterString());
}

TEST_F(FilteringModuleTest, SizeSettingsReachTheSizeFiltersWithoutOverflow)
{
    module->setResourceSizeFilteringPlatform(ResourceSizeFilteringPlatformPS3);
    EXPECT_EQ(ResourceSizeExceedsFilter::PLATFORM_PS3, ResourceSizeExceedsFilter::getPlatform());
    // Outside 0-3 only the module's value changes.
    module->setResourceSizeFilteringPlatform(static_cast<ResourceSizeFilteringPlatform>(7));
    EXPECT_EQ(7, module->getResourceSizeFilteringPlatform());
    EXPECT_EQ(ResourceSizeExceedsFilter::PLATFORM_PS3, ResourceSizeExceedsFilter::getPlatform());

    const struct
    {
        std::int32_t kilobytes;
        std::int32_t bytes;
    } limits[] = {
        {3, 3072},
        {0, 0},
        {2097151, 2147482624},
        // Beyond 2 GB the byte count saturates instead of wrapping to a small or negative limit.
        {2097152, std::numeric_limits<std::int32_t>::max()},
        {std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::max()},
        {-3, -3072},
        {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::min()},
    };
    for (const auto& entry : limits)
    {
        module->setCustomResourceSizeLimitKilobytes(entry.kilobytes);
        module->setCustomResourceGraphicsSizeLimitKilobytes(entry.kilobytes);
        EXPECT_EQ(entry.kilobytes, module->getCustomResourceSizeLimitKilobytes());
        EXPECT_EQ(entry.bytes, getCustomMainSizeFilter().getSizeLimit()) << entry.kilobytes;
        EXPECT_EQ(0, getCustomMainSizeFilter().getGraphicsSizeLimit());
        EXPECT_EQ(entry.bytes, getCustomGraphicsSizeFilter().getGraphicsSizeLimit()) << entry.kilobytes;
        EXPECT_EQ(0, getCustomGraphicsSizeFilter().getSizeLimit());
    }

    // A huge setting lets no resource through, where a wrapped limit would let all through.
    module->setResourceSizeFilteringPlatform(ResourceSizeFilteringPlatformCurrent);
    module->setCustomResourceSizeLimitKilobytes(4194304);
    TestResource big(32767, 32767);
    EXPECT_FALSE(getCustomMainSizeFilter().doesFilterAllow(&big));
    module->setCustomResourceSizeLimitKilobytes(3);
    TestResource justEnough(6, 0);
    TestResource tooSmall(5, 0);
    EXPECT_TRUE(getCustomMainSizeFilter().doesFilterAllow(&justEnough));
    EXPECT_FALSE(getCustomMainSizeFilter().doesFilterAllow(&tooSmall));
}

TEST_F(FilteringModuleTest, FilterResourcesAreCountedAndDeletedWhenTheModuleStops)
{
    EXPECT_EQ(makeClassId("FRes"), world.resourceManager.getResourceClassByFilename("data/filter/lights.qzfilt"));
    ASSERT_TRUE(module->start());
    int changes = 0;
    auto connection = world.resourceManager.getResourcesChangedSignal().connect([&changes] { ++changes; });

    FilterResource* first = world.addFilter(ALLOW_ALL);
    FilterResource* second = world.addFilter(LIGHTS);
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(2, module->getAmountOfFilters());
    std::int32_t index = -1;
    EXPECT_EQ(second, module->findFilterResourceByResourceName(DynamicString(LIGHTS), &index));
    EXPECT_EQ(1, index);
    EXPECT_EQ(nullptr, module->findFilterResourceByResourceName(DynamicString("lights.qzfilt"), &index));
    EXPECT_EQ(-1, index);
    EXPECT_EQ(first, module->findFilterResourceByName(DynamicString(ALLOW_ALL)));

    changes = 0;
    module->stop();
    EXPECT_FALSE(module->isStarted());
    EXPECT_EQ(0, module->getAmountOfFilters());
    EXPECT_TRUE(world.liveFilterResources().empty());
    EXPECT_EQ(nullptr, world.resourceManager.findResourceByFileName(DynamicString(LIGHTS)));
    EXPECT_EQ(2, changes);
}

TEST_F(FilteringModuleTest, MultiLevelStringsFindLiveFilterResources)
{
    ASSERT_TRUE(module->start());
    FilterResource* all = world.addFilter("All.qzfilt");
    ASSERT_NE(nullptr, all);
    const qz::engine::base::filter::test::FilterTestNode node("node");
    auto* nodePointer = const_cast<qz::engine::base::filter::test::FilterTestNode*>(&node);

    for (const char* text : {"0,All", "0,All.qzfilt", "0,All|"})
    {
        std::unique_ptr<qz::engine::base::treewalker::filter::commonfilter::MultiLevelWalkerThreadFilter> filter(
            module->parseNewMultiLevelFilterFromString(text));
        ASSERT_NE(nullptr, filter);
        EXPECT_EQ(1u, filter->getLevelCount()) << text;
        // "All.qzfilt" is no native name: its filter is the allow-all failsafe.
        EXPECT_TRUE(filter->doesFilterAllow(nodePointer)) << text;
    }
    std::unique_ptr<qz::engine::base::treewalker::filter::commonfilter::MultiLevelWalkerThreadFilter> missing(
        module->parseNewMultiLevelFilterFromString("0,Nothing"));
    EXPECT_EQ(0u, missing->getLevelCount());
    EXPECT_FALSE(missing->doesFilterAllow(nodePointer));
}

/// Runs Lua code in the registered state; the error text, or "" on success.
std::string runLua(lua_State* L, const char* code)
{
    return qz::script::test::runChunk(L, code);
}

std::string luaGlobalText(lua_State* L, const char* name)
{
    lua_getglobal(L, name);
    std::string text = lua_isstring(L, -1) ? lua_tostring(L, -1) : "(not text)";
    lua_pop(L, 1);
    return text;
}

void setGlobalNode(lua_State* L, const char* name, qz::engine::base::treebase::IObjectTreeNode* node)
{
    AbstractEditableObjectTreeNode::pushNode(L, node);
    lua_setglobal(L, name);
}

/// A branch of resources in which the filter resources match: root > filter resource a >
/// resource a1 > filter resource a1x, and root > resource b.
class FilteringModuleLua : public FilteringModuleTest
{
protected:
    void SetUp() override
    {
        FilteringModuleTest::SetUp();
        ASSERT_TRUE(module->start());
        L = registeredState().getLuaState();
        root = world.createTestResource();
        a = world.addFilter("data/filter/a.qzfilt");
        a1 = world.createTestResource();
        a1x = world.addFilter("data/filter/a1x.qzfilt");
        b = world.createTestResource();
        ASSERT_TRUE(root != nullptr && a != nullptr && a1 != nullptr && a1x != nullptr && b != nullptr);
        ASSERT_TRUE(root->addChild(a) && a->addChild(a1) && a1->addChild(a1x) && root->addChild(b));
        filterResources = world.addFilter(FILTER_RESOURCES);
        ASSERT_NE(nullptr, filterResources);
        setGlobalNode(L, "module", module);
        setGlobalNode(L, "filterResources", filterResources);
        const std::pair<const char*, qz::engine::base::treebase::IObjectTreeNode*> nodes[] = {
            {"root", root}, {"a", a}, {"a1", a1}, {"a1x", a1x}, {"b", b}};
        for (const auto& [name, node] : nodes)
            setGlobalNode(L, name, node);
        ASSERT_EQ("", runLua(L, R"(
            names = {[root] = "root", [a] = "a", [a1] = "a1", [a1x] = "a1x", [b] = "b"}
            function collect(it)
                local out = {}
                local node = it:next()
                while node ~= nil do
                    table.insert(out, names[node] or "?")
                    node = it:next()
                end
                return table.concat(out, ",")
            end
            function collectWithDepth(it)
                local out = {}
                local pair = it:next()
                while pair ~= nil do
                    table.insert(out, (names[pair:getTreeNode()] or "?") .. "@" .. pair:getDepth())
                    pair = it:next()
                end
                return table.concat(out, ",")
            end
        )"));
    }

    void TearDown() override
    {
        runLua(L, "module = nil; filterResources = nil; root = nil; a = nil; a1 = nil; a1x = nil; b = nil; names = nil; "
                  "result = nil; filterText = nil; collectgarbage()");
        FilteringModuleTest::TearDown();
    }

    std::string result(const char* code)
    {
        const std::string error = runLua(L, code);
        return error.empty() ? luaGlobalText(L, "result") : "error: " + error;
    }

    lua_State* L = nullptr;
    TestResource* root = nullptr;
    FilterResource* a = nullptr;
    TestResource* a1 = nullptr;
    FilterResource* a1x = nullptr;
    TestResource* b = nullptr;
    FilterResource* filterResources = nullptr;
};

TEST_F(FilteringModuleLua, BranchWalksReturnTheMatchingNodesParentsFirst)
{
    EXPECT_EQ("a,a1x", result("result = collect(module:filterTreeBranch(root, filterResources, 10, false))"));
    // Ancestors of matches come before them, siblings in their natural order.
    EXPECT_EQ("root,a,a1,a1x", result("result = collect(module:filterTreeBranch(root, filterResources, 10, true))"));
    EXPECT_EQ("a", result("result = collect(module:filterTreeBranch(root, filterResources, 1, nil))"));
    EXPECT_EQ("root@0,a@1,a1@2,a1x@3",
              result("result = collectWithDepth(module:filterTreeBranchWithDepth(root, filterResources, 10, true))"));
    // A negative depth walks as depth 0: only the root itself is tested.
    EXPECT_EQ("a", result("result = collect(module:filterTreeBranch(a, filterResources, -5, false))"));
    EXPECT_EQ("", result("result = collect(module:filterTreeBranch(root, filterResources, -5, false))"));

    const std::string filterText = std::string("0,") + FILTER_RESOURCES;
    lua_pushstring(L, filterText.c_str());
    lua_setglobal(L, "filterText");
    EXPECT_EQ("a,a1x", result("result = collect(module:filterTreeBranchUsingMultiLevelFilter(root, filterText, 9, "
                              "false))"));
    EXPECT_EQ("a@1,a1x@3", result("result = collectWithDepth(module:filterTreeBranchUsingMultiLevelFilterWithDepth("
                                  "root, filterText, 9, false))"));

    EXPECT_EQ("true", result("result = tostring(module:doesNodeMatchFilter(a1x, filterResources))"));
    EXPECT_EQ("false", result("result = tostring(module:doesNodeMatchFilter(b, filterResources))"));
    EXPECT_EQ("true", result("result = tostring(module:doesNodeMatchMultiLevelFilter(a, filterText))"));
    EXPECT_EQ("false", result("result = tostring(module:doesNodeMatchMultiLevelFilter(a, '0,Nothing'))"));
}

TEST_F(FilteringModuleLua, WrongKindsOfModuleNodeOrFilterGiveEmptyResultsWithoutErrors)
{
    EXPECT_EQ("", result("result = collect(module:filterTreeBranch(root, 3, 10, false))"));
    EXPECT_EQ("", result("result = collect(module:filterTreeBranch(root, nil, 10, false))"));
    EXPECT_EQ("", result("result = collect(module:filterTreeBranch(root, root, 10, false))"));
    EXPECT_EQ("", result("result = collect(module:filterTreeBranch(nil, filterResources, 10, false))"));
    EXPECT_EQ("", result("result = collect(filtering.FilteringModule.filterTreeBranch(root, root, filterResources, 10, true))"));
    EXPECT_EQ("", result("result = collectWithDepth(module:filterTreeBranchWithDepth(5, filterResources, 10, false))"));
    EXPECT_EQ("false", result("result = tostring(module:doesNodeMatchFilter(a, {}))"));
    EXPECT_EQ("false", result("result = tostring(module:doesNodeMatchMultiLevelFilter(nil, '0,x'))"));
    EXPECT_EQ("false", result("result = tostring(module:filterTreeBranch(root, 3, 10, false):hasInitFailed())"));
}

TEST_F(FilteringModuleLua, ArgumentCountAndTypesAreChecked)
{
    const std::string prefix = "Function filtering.FilteringModule.";
    std::string error = runLua(L, "module:filterTreeBranch(root, filterResources, 10)");
    EXPECT_TRUE(qz::script::test::endsWith(error, prefix + "filterTreeBranch expects 5 arguments, received 4."))
        << error;
    error = runLua(L, "module:doesNodeMatchMultiLevelFilter(root)");
    EXPECT_TRUE(
        qz::script::test::endsWith(error, prefix + "doesNodeMatchMultiLevelFilter expects 3 arguments, received 2."))
        << error;
    error = runLua(L, "module:filterTreeBranchWithDepth(root, filterResources, 'deep', false)");
    EXPECT_TRUE(
        qz::script::test::endsWith(error, prefix + "filterTreeBranchWithDepth argument 4 is of invalid type 'string'."))
        << error;
    error = runLua(L, "module:filterTreeBranch(root, filterResources, 1, 0)");
    EXPECT_TRUE(qz::script::test::endsWith(error, prefix + "filterTreeBranch argument 5 is of invalid type 'number'."))
        << error;
}

TEST_F(FilteringModuleLua, ResourceSizeFilteringPlatformValuesReachScripts)
{
    EXPECT_EQ("1", result("result = tostring(filtering.ResourceSizeFilteringPlatformPC:toInt())"));
    EXPECT_EQ("filtering.ResourceSizeFilteringPlatformPC",
              result("result = tostring(filtering.ResourceSizeFilteringPlatformPC)"));
    EXPECT_EQ("true", result("result = tostring(filtering.ResourceSizeFilteringPlatform(2) == "
                             "filtering.ResourceSizeFilteringPlatformPS3)"));
    // The property takes the values and the editor's scripts read it back.
    EXPECT_EQ("filtering.ResourceSizeFilteringPlatformXbox360",
              result("local index = module:findPropertyIndexByName('ResourceSizeFilteringPlatform'); "
                     "module:setPropertyValue(index, filtering.ResourceSizeFilteringPlatformXbox360); "
                     "result = tostring(module:getPropertyValue(index))"));
    EXPECT_EQ(ResourceSizeExceedsFilter::PLATFORM_XBOX360, ResourceSizeExceedsFilter::getPlatform());
    EXPECT_EQ("3", result("result = tostring(module:getPropertyValue("
                          "module:findPropertyIndexByName('AmountOfFilters')))"));
}

} // namespace
} // namespace qz::filtering::test
