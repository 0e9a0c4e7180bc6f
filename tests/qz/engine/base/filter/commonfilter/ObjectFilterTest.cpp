#include "qz/engine/base/EnvPointer.h"
#include "qz/engine/base/GUIDGenerator.h"
#include "qz/engine/base/filter/commonfilter/AllowAllObjectFilter.h"
#include "qz/engine/base/filter/commonfilter/CustomObjectStringPropertyFilter.h"
#include "qz/engine/base/filter/commonfilter/DenyAllObjectFilter.h"
#include "qz/engine/base/filter/commonfilter/InverseFilter.h"
#include "qz/engine/base/filter/commonfilter/MultiAllPassFilter.h"
#include "qz/engine/base/filter/commonfilter/MultiAnyPassFilter.h"
#include "qz/engine/base/filter/commonfilter/NamePattern.h"
#include "qz/engine/base/filter/commonfilter/ObjectClassNameFilter.h"
#include "qz/engine/base/filter/commonfilter/ObjectClassNameSubstringFilter.h"
#include "qz/engine/base/filter/commonfilter/ObjectFlagFilter.h"
#include "qz/engine/base/filter/commonfilter/ObjectInheritsClassIdFilter.h"
#include "qz/engine/base/filter/commonfilter/ObjectLayerFilter.h"
#include "qz/engine/base/filter/commonfilter/ObjectNameFilter.h"
#include "qz/engine/base/filter/commonfilter/ObjectNameSubstringFilter.h"
#include "qz/engine/base/filter/commonfilter/ObjectTypeNameFilter.h"
#include "qz/engine/base/handle/UHTables.h"
#include "qz/engine/base/objectbase/ClassId.h"
#include "qz/engine/base/objectbase/ObjectManager.h"
#include "qz/sys/RecordingLogger.h"

#include "../FilterTestNodes.h"

#include <gtest/gtest.h>

#include <memory>

namespace qz::engine::base::filter::commonfilter {
namespace {

using qz::string::DynamicString;
using test::FilterTestComponent;
using test::FilterTestInstance;
using test::FilterTestNode;
using test::FilterTestType;

TEST(ObjectFilterPattern, MatchesAnchorsSubstringsAndCaseAsTheNameFiltersRead)
{
    struct Case
    {
        const char* text;
        const char* pattern;
        bool matchSubstring;
        bool ignoreCase;
        bool matches;
    };
    const Case cases[] = {
        {"Box", "^Box", false, false, true},
        {"BoxTrigger", "^Box", false, false, true},
        {"TheBox", "^Box", false, false, false},
        {"TheBox", "Box$", false, false, true},
        {"BoxTrigger", "Box$", false, false, false},
        {"Box", "^Box$", false, false, true},
        {"BoxTrigger", "^Box$", true, false, false},
        {"box", "^Box$", false, false, false},
        {"box", "^Box$", false, true, true},
        {"thebox", "^THE", false, true, true},
        {"B", "B", true, false, true},
        {"Box", "B", true, false, false},
        {"Box", "ox", true, false, true},
        {"Box", "ox", false, false, false},
        {"Box", "OX", true, false, false},
        {"Box", "OX", true, true, true},
        {"BOX", "box", false, true, true},
        {"Boxes", "box", false, true, false},
        {"", "^$", false, false, true},
        {"x", "^$", true, true, false},
        {"", "", false, false, true},
        {"a", "", true, false, false},
        {"^", "^", false, false, true},
        {"Bo", "^Box", false, false, false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.matches, matchesNamePattern(c.text, c.pattern, c.matchSubstring, c.ignoreCase))
            << '"' << c.text << "\" against \"" << c.pattern << "\" substring " << c.matchSubstring << " ignoreCase "
            << c.ignoreCase;
    }
}

TEST(ObjectFilterName, NameFiltersReadTheNamePropertyAndFailObjectsWithoutIt)
{
    FilterTestNode crate("WoodenCrate");
    FilterTestType type("NoNameProperty");
    EXPECT_TRUE(ObjectNameFilter(DynamicString("woodencrate"), true).doesFilterAllow(&crate));
    EXPECT_FALSE(ObjectNameFilter(DynamicString("Crate"), false).doesFilterAllow(&crate));
    EXPECT_TRUE(ObjectNameSubstringFilter(DynamicString("Crate"), false).doesFilterAllow(&crate));
    EXPECT_FALSE(ObjectNameSubstringFilter(DynamicString("crate"), false).doesFilterAllow(&crate));
    // A type has a name but no "Name" property here.
    EXPECT_FALSE(ObjectNameSubstringFilter(DynamicString(""), true).doesFilterAllow(&type));
    EXPECT_FALSE(ObjectNameSubstringFilter(DynamicString(""), true).doesFilterAllow(nullptr));
}

TEST(ObjectFilterName, NumberPropertyIsTestedAsTheEmptyText)
{
    FilterTestNode node("Counter");
    node.count = 7;
    EXPECT_TRUE(CustomObjectStringPropertyFilter("Count", DynamicString("^$"), false, false).doesFilterAllow(&node));
    EXPECT_FALSE(CustomObjectStringPropertyFilter("Count", DynamicString("7"), true, true).doesFilterAllow(&node));
    EXPECT_FALSE(CustomObjectStringPropertyFilter("Missing", DynamicString("^$"), true, true).doesFilterAllow(&node));
}

TEST(ObjectFilterClassName, WholeNameComparesInternedTextOrIgnoresCaseAndSubstringPassesEmptyText)
{
    FilterTestNode node("n");
    EXPECT_TRUE(ObjectClassNameFilter(DynamicString("FilterTestNode"), false).doesFilterAllow(&node));
    EXPECT_FALSE(ObjectClassNameFilter(DynamicString("filtertestnode"), false).doesFilterAllow(&node));
    EXPECT_TRUE(ObjectClassNameFilter(DynamicString("filtertestnode"), true).doesFilterAllow(&node));
    // No anchors for class names.
    EXPECT_FALSE(ObjectClassNameFilter(DynamicString("^FilterTestNode$"), false).doesFilterAllow(&node));
    EXPECT_FALSE(ObjectClassNameFilter(DynamicString("FilterTest"), true).doesFilterAllow(&node));

    EXPECT_TRUE(ObjectClassNameSubstringFilter(DynamicString(""), false).doesFilterAllow(&node));
    EXPECT_TRUE(ObjectClassNameSubstringFilter(DynamicString("TestNode"), false).doesFilterAllow(&node));
    EXPECT_FALSE(ObjectClassNameSubstringFilter(DynamicString("testnode"), false).doesFilterAllow(&node));
    EXPECT_TRUE(ObjectClassNameSubstringFilter(DynamicString("testnode"), true).doesFilterAllow(&node));
    EXPECT_FALSE(ObjectClassNameSubstringFilter(DynamicString("^Filter"), false).doesFilterAllow(&node));
}

TEST(ObjectFilterFlags, AnyBitNeedsOneBitOfTheMaskAllBitsNeedsEvery)
{
    FilterTestNode node("n");
    node.setFlags(node.getFlags() | 0x200u);
    EXPECT_TRUE(ObjectFlagFilter(0xA00, true).doesFilterAllow(&node));
    EXPECT_FALSE(ObjectFlagFilter(0xA00, false).doesFilterAllow(&node));
    node.setFlags(node.getFlags() | 0x800u);
    EXPECT_TRUE(ObjectFlagFilter(0xA00, false).doesFilterAllow(&node));
    EXPECT_FALSE(ObjectFlagFilter(0xA00, true).doesFilterAllow(nullptr));
}

TEST(ObjectFilterClassId, InheritedClassIdsPass)
{
    FilterTestInstance instance;
    FilterTestNode node("n");
    const ObjectInheritsClassIdFilter instances(objectbase::makeClassId("Inst"));
    EXPECT_TRUE(instances.doesFilterAllow(&instance));
    EXPECT_FALSE(instances.doesFilterAllow(&node));
    EXPECT_TRUE(ObjectInheritsClassIdFilter(objectbase::makeClassId("AbEO")).doesFilterAllow(&node));
}

TEST(ObjectFilterLayer, InstancesAndComponentsPassByLayerBitModulo32)
{
    FilterTestInstance owner;
    FilterTestComponent component;
    FilterTestNode plain("plain");
    owner.addTestComponent(&component);
    const ObjectLayerFilter layerOne(0x2);

    owner.layer = LayerDefault;
    EXPECT_TRUE(layerOne.doesFilterAllow(&owner));
    EXPECT_TRUE(layerOne.doesFilterAllow(&component));
    owner.layer = static_cast<Layer>(33);
    EXPECT_TRUE(layerOne.doesFilterAllow(&owner));
    owner.layer = LayerCollision;
    EXPECT_FALSE(layerOne.doesFilterAllow(&owner));
    EXPECT_FALSE(layerOne.doesFilterAllow(&component));
    owner.layer = static_cast<Layer>(-1);
    EXPECT_TRUE(ObjectLayerFilter(0x80000000u).doesFilterAllow(&owner));
    EXPECT_FALSE(ObjectLayerFilter(0xFFFFFFFFu).doesFilterAllow(&plain));
}

/// An application manager with a state manager below it, whose environment instances live in.
class ObjectFilterTypeName : public ::testing::Test
{
protected:
    ObjectFilterTypeName()
    {
        stateHandles.setAttached(true);
        auto* env = new BaseEnv;
        env->objectManager = &stateManager;
        environment = std::make_unique<EnvPointer>(env, nullptr);
    }

    handle::UH registerType(FilterTestType& type) { return stateManager.addObjectToList(2, &type); }

    qz::sys::test::RecordingLogger logger;
    GUIDGenerator generator{&logger};
    handle::UHTables applicationHandles{nullptr, handle::DEFAULT_LEVEL_OF_KIND, &logger};
    handle::UHTables stateHandles{&applicationHandles, handle::DEFAULT_LEVEL_OF_KIND, &logger};
    objectbase::ObjectManager applicationManager{nullptr, &applicationHandles, &handle::DEFAULT_LEVEL_OF_KIND,
                                                 &generator, &logger};
    objectbase::ObjectManager stateManager{&applicationManager, &stateHandles, &handle::DEFAULT_LEVEL_OF_KIND,
                                           &generator, &logger};
    std::unique_ptr<EnvPointer> environment;
};

TEST_F(ObjectFilterTypeName, InstancesPassByTheirTypesNameAndUnresolvedTypesFail)
{
    FilterTestType type("PlatformCameraAreaEntity");
    FilterTestNode notAType("CameraArea");
    FilterTestInstance instance(environment.get());
    FilterTestInstance orphan;
    instance.setTypeUHValue(registerType(type));
    ASSERT_NE(handle::UH_NONE, instance.getTypeUH());
    orphan.setTypeUHValue(instance.getTypeUH());

    EXPECT_TRUE(ObjectTypeNameFilter(DynamicString("cameraareaentity"), true, true).doesFilterAllow(&instance));
    EXPECT_FALSE(ObjectTypeNameFilter(DynamicString("cameraareaentity"), false, true).doesFilterAllow(&instance));
    EXPECT_FALSE(ObjectTypeNameFilter(DynamicString("CameraAreaEntity"), false, false).doesFilterAllow(&instance));
    EXPECT_TRUE(ObjectTypeNameFilter(DynamicString("^Platform"), false, false).doesFilterAllow(&instance));
    // Without an environment there is no state manager to resolve the type through.
    EXPECT_FALSE(ObjectTypeNameFilter(DynamicString("Camera"), true, true).doesFilterAllow(&orphan));
    // Only instances have types.
    EXPECT_FALSE(ObjectTypeNameFilter(DynamicString("^$"), true, true).doesFilterAllow(&notAType));

    instance.setTypeUHValue(stateManager.addObjectToList(2, &notAType));
    EXPECT_FALSE(ObjectTypeNameFilter(DynamicString("Camera"), true, true).doesFilterAllow(&instance));
    instance.setTypeUHValue(handle::UH_NONE);
    EXPECT_FALSE(ObjectTypeNameFilter(DynamicString("^$"), true, true).doesFilterAllow(&instance));
}

/// Answers a fixed value and counts how often it was asked.
class CountingFilter : public IObjectFilter
{
public:
    explicit CountingFilter(bool answer) : m_answer(answer) {}
    bool doesFilterAllow(objectbase::IObject*) const override
    {
        ++asked;
        return m_answer;
    }
    mutable int asked = 0;

private:
    bool m_answer;
};

TEST(ObjectFilterCombination, EmptyAllPassPassesEmptyAnyPassFailsAndBothStopAtTheDecidingMember)
{
    FilterTestNode node("n");
    EXPECT_TRUE(MultiAllPassFilter().doesFilterAllow(&node));
    EXPECT_FALSE(MultiAnyPassFilter().doesFilterAllow(&node));

    CountingFilter yes(true);
    CountingFilter no(false);
    CountingFilter after(true);
    EXPECT_FALSE(MultiAllPassFilter({&yes, &no, &after}).doesFilterAllow(&node));
    EXPECT_EQ(0, after.asked);
    EXPECT_TRUE(MultiAnyPassFilter({&no, &yes, &after, &after}).doesFilterAllow(&node));
    EXPECT_EQ(0, after.asked);

    MultiAnyPassFilter grown;
    grown.addFilter(&no);
    EXPECT_FALSE(grown.doesFilterAllow(&node));
    grown.addFilter(&yes);
    EXPECT_TRUE(grown.doesFilterAllow(&node));

    EXPECT_FALSE(InverseFilter(&AllowAllObjectFilter::getShared()).doesFilterAllow(&node));
    const DenyAllObjectFilter deny;
    EXPECT_TRUE(InverseFilter(&deny).doesFilterAllow(nullptr));
}

} // namespace
} // namespace qz::engine::base::filter::commonfilter
