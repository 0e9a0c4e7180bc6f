#include "qz/filtering/NativeFilters.h"

#include "qz/engine/base/EnvPointer.h"
#include "qz/engine/base/treewalker/filter/IWalkerThreadFilter.h"
#include "qz/filtering/FilteringModule.h"
#include "qz/filtering/INativeFilterCreator.h"
#include "qz/filtering/LegacyNativeFilterCreator.h"

#include "FilteringTestWorld.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>

namespace qz::filtering::test {
namespace {

using qz::engine::base::filter::test::FilterTestNode;
using qz::engine::base::filter::test::FilterTestType;
using qz::engine::base::objectbase::IObject;
using qz::engine::base::treewalker::filter::IWalkerThreadFilter;
using qz::engine::resource::filter::ResourceSizeExceedsFilter;
using qz::string::DynamicString;

std::unique_ptr<IWalkerThreadFilter> nativeFilter(const char* name)
{
    return std::unique_ptr<IWalkerThreadFilter>(createLegacyNativeFilter(DynamicString(name)));
}

std::string fullName(const char* shortName)
{
    return std::string("nativefilter_") + shortName + ".qzfilt";
}

/// One object and whether the native filter of the short name passes it.
struct Case
{
    const char* filter;
    IObject* object;
    bool passes;
};

/// Each case's filter answers its object test as expected; every branch is walked.
template <std::size_t N>
void expectCases(const Case (&cases)[N])
{
    for (const Case& c : cases)
    {
        const std::string name = fullName(c.filter);
        const std::unique_ptr<IWalkerThreadFilter> filter = nativeFilter(name.c_str());
        ASSERT_NE(nullptr, filter) << name;
        auto* treeNode = dynamic_cast<qz::engine::base::treebase::IObjectTreeNode*>(c.object);
        EXPECT_EQ(c.passes, filter->doesFilterAllow(c.object)) << name << " " << treeNode->getClassName().getChars();
        EXPECT_EQ(c.passes, filter->doesFilterAllowReport(treeNode)) << name;
        // Only the object test selects.
        EXPECT_TRUE(filter->doesFilterAllowChildren(treeNode)) << name;
    }
}

TEST(NativeFilterTable, EveryNameMakesANewFilterAndOnlyExactNamesAreKnown)
{
    registeredState();
    qz::script::test::RecordingLogger logger;
    const char* const* names = getNativeFilterNames();
    std::set<std::string> distinct;
    for (std::int32_t i = 0; i < NATIVE_FILTER_COUNT; ++i)
    {
        ASSERT_NE(nullptr, names[i]);
        distinct.insert(names[i]);
        const std::unique_ptr<IWalkerThreadFilter> first = nativeFilter(names[i]);
        const std::unique_ptr<IWalkerThreadFilter> second = nativeFilter(names[i]);
        EXPECT_NE(nullptr, first) << names[i];
        // Each call makes a filter of its own, which its owner deletes.
        EXPECT_NE(first.get(), second.get()) << names[i];
    }
    EXPECT_EQ(nullptr, names[NATIVE_FILTER_COUNT]);
    EXPECT_EQ(static_cast<std::size_t>(NATIVE_FILTER_COUNT), distinct.size());
    EXPECT_TRUE(logger.lines.empty());

    // The ending belongs to the name, and letter case counts.
    EXPECT_EQ(nullptr, nativeFilter("nativefilter_invert"));
    EXPECT_EQ(nullptr, nativeFilter("NativeFilter_invert.qzfilt"));
    EXPECT_EQ(1, countLines(logger.lines, "No native legacy filter of name \"nativefilter_invert\" exists."));
    ASSERT_EQ(2u, logger.lines.size());
    EXPECT_EQ(0u, logger.lines[0].find("qz::filtering::createLegacyNativeFilter - "));
}

/// Instances live in a state's environment so that their types resolve, as the type-name
/// filters need.
class NativeFilterObjects : public ::testing::Test
{
protected:
    NativeFilterObjects()
    {
        stateHandles.setAttached(true);
        auto* env = new qz::engine::base::BaseEnv;
        env->objectManager = &stateManager;
        environment = std::make_unique<qz::engine::base::EnvPointer>(env, nullptr);
    }

    template <typename T>
    T* entity(const char* typeName = nullptr)
    {
        T* made = store.make<T>(environment.get());
        if (typeName != nullptr)
        {
            FilterTestType* type = store.make<FilterTestType>(typeName);
            made->setTypeUHValue(stateManager.addObjectToList(2, type));
        }
        return made;
    }

    template <typename Component, typename... Args>
    Component* component(TestEntity* owner, Args... args)
    {
        Component* made = store.make<Component>(args...);
        owner->addTestComponent(made);
        return made;
    }

    FilterTestType* type(const char* name, std::uint32_t flags = 0)
    {
        FilterTestType* made = store.make<FilterTestType>(name);
        made->setFlags(made->getFlags() | flags);
        return made;
    }

    /// Registration logs its own diagnostics: done before the logger records.
    const bool registered = (registeredState(), true);
    qz::script::test::RecordingLogger logger;
    qz::engine::base::GUIDGenerator generator{&logger};
    qz::engine::base::handle::UHTables applicationHandles{nullptr, qz::engine::base::handle::DEFAULT_LEVEL_OF_KIND,
                                                          &logger};
    qz::engine::base::handle::UHTables stateHandles{&applicationHandles,
                                                    qz::engine::base::handle::DEFAULT_LEVEL_OF_KIND, &logger};
    qz::engine::base::objectbase::ObjectManager applicationManager{
        nullptr, &applicationHandles, &qz::engine::base::handle::DEFAULT_LEVEL_OF_KIND, &generator, &logger};
    qz::engine::base::objectbase::ObjectManager stateManager{
        &applicationManager, &stateHandles, &qz::engine::base::handle::DEFAULT_LEVEL_OF_KIND, &generator, &logger};
    std::unique_ptr<qz::engine::base::EnvPointer> environment;
    qz::engine::base::filter::test::NodeStore store;
};

TEST_F(NativeFilterObjects, EachNamePassesTheObjectsOfItsCategory)
{
    // Instances.
    TestEntity* plain = entity<TestEntity>("Crate");
    TestAreaEntity* area = entity<TestAreaEntity>("WindArea");
    TestAreaEntity* respawnArea = entity<TestAreaEntity>("level1_ReSpAwNaReA_big");
    TestAreaEntity* cameraArea = entity<TestAreaEntity>("CameraAreaEntity");
    TestAudioEntity* audioArea = entity<TestAudioEntity>("Ambience");
    TestLightEntity* light = entity<TestLightEntity>("Lamp");
    TestLegacyUnitEntity* legacyUnit = entity<TestLegacyUnitEntity>("Unit");
    TestHelperEntity* pathHelper = entity<TestHelperEntity>("AIPathHelper_3");
    TestHelperEntity* otherHelper = entity<TestHelperEntity>("SpawnHelper");
    TestEntity* staticModel = entity<TestEntity>("Rock");
    component<TestModelComponent>(staticModel);
    TestEntity* staticBody = entity<TestEntity>("Pillar");
    component<TestPhysicsComponent>(staticBody, false);
    component<TestModelComponent>(staticBody);
    TestEntity* dynamicBody = entity<TestEntity>("Barrel");
    component<TestPhysicsComponent>(dynamicBody, true);
    component<TestModelComponent>(dynamicBody);
    // Only the first body decides.
    TestEntity* staticThenDynamic = entity<TestEntity>("Cart");
    component<TestPhysicsComponent>(staticThenDynamic, false);
    component<TestPhysicsComponent>(staticThenDynamic, true);
    TestTriggerEntity* triggerWithModel = entity<TestTriggerEntity>("Switch");
    component<TestModelComponent>(triggerWithModel);
    TestEntity* glass = entity<TestEntity>("Glass");
    component<TestModelComponent>(glass, true);

    // Resources.
    TestResource otherResource;
    TestAudioResource audioResource;
    TestModelResource modelResource;
    TestTextureResource textureResource;
    TestAnimationResource animationResource;
    FilterResource filterResource;
    TestResource loaded;
    loaded.requestLoad();

    // Types and plain nodes.
    FilterTestType* plainType = type("Crate");
    FilterTestType* abstractType = type("BaseCrate", 0x200);
    FilterTestType* gameAbstractType = type("GameBase", 0x800);
    FilterTestNode node("node");

    const Case cases[] = {
        {"composite_allowall_allowall", &node, true},
        {"composite_denyall_denyall", plain, false},
        {"composite_camera_area_allowall", cameraArea, true},
        {"composite_camera_area_allowall", area, false},
        // Anywhere in the type's name, in any letter case.
        {"composite_respawn_area_allowall", respawnArea, true},
        {"composite_respawn_area_allowall", plain, false},
        {"composite_other_area_allowall", area, true},
        {"composite_other_area_allowall", cameraArea, false},
        {"composite_other_area_allowall", respawnArea, false},
        // An area that is also an audio entity counts as audio, not as another area.
        {"composite_other_area_allowall", audioArea, false},
        {"composite_audio_allowall", audioArea, true},
        {"composite_lights_allowall", light, true},
        {"composite_lights_allowall", plain, false},
        {"composite_dynamicentities_allowall", dynamicBody, true},
        {"composite_dynamicentities_allowall", staticThenDynamic, false},
        {"composite_staticentities_allowall", staticModel, true},
        {"composite_staticentities_allowall", staticBody, true},
        {"composite_staticentities_allowall", dynamicBody, false},
        {"composite_staticentities_allowall", triggerWithModel, false},
        {"composite_staticentities_allowall", glass, false},
        {"composite_staticentities_allowall", plain, false},
        {"composite_physicsentity_allowall", staticBody, true},
        {"composite_physicsentity_allowall", staticModel, false},
        {"composite_modelentity_allowall", staticModel, true},
        {"composite_modelentity_allowall", plain, false},
        {"composite_aihelper_allowall", pathHelper, true},
        {"composite_aihelper_allowall", otherHelper, false},
        {"composite_legacyunit_allowall", legacyUnit, true},
        {"composite_otherinstances_allowall", plain, true},
        {"composite_otherinstances_allowall", otherHelper, true},
        {"composite_otherinstances_allowall", light, false},
        {"composite_otherinstances_allowall", staticModel, false},
        {"composite_otherinstances_allowall", &otherResource, false},
        {"composite_alphaobjects_allowall", glass, true},
        {"composite_alphaobjects_allowall", staticModel, false},
        // Audio resources fall under the other resources.
        {"composite_audioresource_allowall", &audioResource, false},
        {"composite_otherresource_allowall", &audioResource, true},
        {"composite_otherresource_allowall", &otherResource, true},
        {"composite_otherresource_allowall", &modelResource, false},
        {"composite_otherresource_allowall", &filterResource, false},
        {"composite_otherresource_allowall", plain, false},
        {"composite_filterresource_allowall", &filterResource, true},
        {"composite_modelresource_allowall", &modelResource, true},
        {"composite_textureresource_allowall", &textureResource, true},
        {"composite_animationresource_allowall", &animationResource, true},
        {"composite_animationresource_allowall", &textureResource, false},
        {"composite_objecthasreferences_allowall", &node, true},
        {"composite_objecthasnoreferences_allowall", &node, false},
        {"composite_resources_allowall", &audioResource, true},
        {"composite_resources_allowall", plain, false},
        {"composite_types_allowall", plainType, true},
        {"composite_types_allowall", &node, false},
        {"composite_instances_allowall", staticBody, true},
        {"composite_instances_allowall", plainType, false},
        {"composite_abstracttype_allowall", abstractType, true},
        {"composite_abstracttype_allowall", gameAbstractType, true},
        {"composite_abstracttype_allowall", plainType, false},
        {"composite_nonabstract_allowall", plainType, true},
        {"composite_nonabstract_allowall", plain, true},
        {"composite_nonabstract_allowall", &otherResource, true},
        {"composite_nonabstract_allowall", abstractType, false},
        {"resource_is_loaded", &loaded, true},
        {"resource_is_loaded", &otherResource, false},
        {"resource_is_loaded", plain, false},
        {"invert", &node, false},
    };
    ASSERT_NO_FATAL_FAILURE(expectCases(cases));
    EXPECT_TRUE(logger.lines.empty());
}

TEST_F(NativeFilterObjects, SizeFiltersCompareTheRecordedSizesInBytes)
{
    const std::int32_t platform = ResourceSizeExceedsFilter::getPlatform();
    // 100 units of 512 bytes are exactly 50 KB.
    TestResource exactly50k(100, 0);
    TestResource justBelow50k(99, 0);
    TestResource graphicsOnly(0, 1);
    TestResource unsized;
    TestResource negative(-1, -1);
    FilterTestNode node("node");

    const Case cases[] = {
        {"resource_size_exceeds_50kbytes_main", &exactly50k, true},
        {"resource_size_exceeds_50kbytes_main", &justBelow50k, false},
        {"resource_size_exceeds_50kbytes_graphics", &exactly50k, false},
        {"resource_size_exceeds_1bytes_graphics", &graphicsOnly, true},
        {"resource_size_exceeds_1bytes_graphics", &unsized, false},
        {"resource_size_exceeds_800kbytes_graphics", &graphicsOnly, false},
        // Custom limits never set ask nothing of a resource, but objects that are no
        // resources never pass.
        {"resource_size_exceeds_custom_main", &unsized, true},
        {"resource_size_exceeds_custom_graphics", &graphicsOnly, true},
        {"resource_size_exceeds_custom_main", &node, false},
        {"resource_size_exceeds_custom_main", &negative, false},
    };
    ResourceSizeExceedsFilter::setPlatform(ResourceSizeExceedsFilter::PLATFORM_CURRENT);
    ASSERT_NO_FATAL_FAILURE(expectCases(cases));

    // Sizes are compared for the chosen platform; an unknown platform passes nothing.
    TestResource pcOnly;
    pcOnly.sizes[ResourceSizeExceedsFilter::PLATFORM_PC] = 200;
    const std::unique_ptr<IWalkerThreadFilter> main100k = nativeFilter(
        fullName("resource_size_exceeds_100kbytes_main").c_str());
    EXPECT_FALSE(main100k->doesFilterAllow(&pcOnly));
    ResourceSizeExceedsFilter::setPlatform(ResourceSizeExceedsFilter::PLATFORM_PC);
    EXPECT_TRUE(main100k->doesFilterAllow(&pcOnly));
    ResourceSizeExceedsFilter::setPlatform(7);
    EXPECT_FALSE(nativeFilter(fullName("resource_size_exceeds_custom_main").c_str())->doesFilterAllow(&unsized));
    ResourceSizeExceedsFilter::setPlatform(platform);
}

TEST_F(NativeFilterObjects, DenyAllAndInvertStillWalkEveryBranch)
{
    FilterTestNode root("root");
    FilterTestNode child("child");
    root.addChild(&child);
    for (const char* name : {"composite_denyall_denyall", "invert", "composite_objecthasnoreferences_allowall"})
    {
        const std::unique_ptr<IWalkerThreadFilter> filter = nativeFilter(fullName(name).c_str());
        EXPECT_FALSE(filter->doesFilterAllowReport(&root)) << name;
        EXPECT_TRUE(filter->doesFilterAllowChildren(&root)) << name;
    }
    // The invert filter inverts the level below it: it chains, the composites do not.
    EXPECT_FALSE(nativeFilter(fullName("invert").c_str())->isStandalone());
    EXPECT_TRUE(nativeFilter(fullName("composite_lights_allowall").c_str())->isStandalone());
    EXPECT_FALSE(nativeFilter(fullName("instancesearchfilter").c_str())->isStandalone());
    EXPECT_TRUE(nativeFilter(fullName("chooseobjectdialogclassfilter").c_str())->isStandalone());
}

/// A creator that records what it was asked for.
class RecordingCreator : public INativeFilterCreator
{
public:
    IWalkerThreadFilter* createFilter(const DynamicString& name) override
    {
        asked.push_back(name.getChars());
        return nullptr;
    }
    std::vector<std::string> asked;
};

class NativeFilterRegistry : public ::testing::Test
{
protected:
    NativeFilterRegistry() : first(&registeredState()), second(&registeredState())
    {
        firstModule = first.createModule();
        secondModule = second.createModule();
    }

    FilteringTestWorld first;
    FilteringTestWorld second;
    /// Made last, so that it is the log the script layer writes to.
    qz::script::test::RecordingLogger logger;
    FilteringModule* firstModule = nullptr;
    FilteringModule* secondModule = nullptr;
};

TEST_F(NativeFilterRegistry, EveryFilteringModuleGetsTheNativeFiltersOnce)
{
    ASSERT_NE(nullptr, firstModule);
    ASSERT_NE(nullptr, secondModule);
    EXPECT_EQ(0, firstModule->getNativeFilterCreatorCount());

    ASSERT_TRUE(firstModule->start());
    ASSERT_TRUE(secondModule->start());
    // The second module has native filters too, not only the first one to start.
    EXPECT_EQ(NATIVE_FILTER_COUNT, firstModule->getNativeFilterCreatorCount());
    EXPECT_EQ(NATIVE_FILTER_COUNT, secondModule->getNativeFilterCreatorCount());
    EXPECT_EQ(&LegacyNativeFilterCreator::getInstance(),
              secondModule->findNativeFilterCreator(DynamicString("nativefilter_invert.qzfilt")));

    // Starting again, or registering the environment again, registers nothing twice.
    firstModule->stop();
    ASSERT_TRUE(firstModule->start());
    registerLegacyNativeFilters(first.getTable());
    EXPECT_EQ(NATIVE_FILTER_COUNT, firstModule->getNativeFilterCreatorCount());
    EXPECT_EQ(0, countLines(logger.lines, "Duplicate registration"));

    const std::unique_ptr<IWalkerThreadFilter> made(
        createNewNativeFilter(secondModule, "nativefilter_composite_lights_allowall.qzfilt"));
    EXPECT_NE(nullptr, made);

    // A name entered through an environment reaches that environment's module only.
    const DynamicString extra("nativefilter_extra.qzfilt");
    FilterResource::registerNativeFilterCreator(second.getTable(), extra);
    EXPECT_EQ(&LegacyNativeFilterCreator::getInstance(), secondModule->findNativeFilterCreator(extra));
    EXPECT_EQ(nullptr, firstModule->findNativeFilterCreator(extra));
}

TEST_F(NativeFilterRegistry, DuplicateNamesKeepTheFirstCreatorAndUnknownNamesGiveNull)
{
    RecordingCreator creator;
    RecordingCreator other;
    const DynamicString name("custom.qzfilt");
    firstModule->registerNativeFilterCreator(name, &creator);
    firstModule->registerNativeFilterCreator(name, &other);
    EXPECT_EQ(&creator, firstModule->findNativeFilterCreator(name));
    EXPECT_EQ(1, countLines(logger.lines,
                            "qz::filtering::FilterResource::registerNativeFilterCreator - Duplicate registration native "
                            "filter creator function with the name \"custom.qzfilt\"."));

    EXPECT_EQ(nullptr, createNewNativeFilter(firstModule, "custom.qzfilt"));
    ASSERT_EQ(1u, creator.asked.size());
    EXPECT_EQ("custom.qzfilt", creator.asked[0]);
    EXPECT_TRUE(other.asked.empty());

    EXPECT_EQ(nullptr, createNewNativeFilter(firstModule, nullptr));
    EXPECT_EQ(nullptr, createNewNativeFilter(firstModule, "nativefilter_unknown.qzfilt"));
    EXPECT_EQ(1, countLines(logger.lines,
                            "qz::filtering::createNewNativeFilter - No native filter of name "
                            "\"nativefilter_unknown.qzfilt\" exists."));
}

} // namespace
} // namespace qz::filtering::test
