#include "qz/engine/base/objectbase/ClassRegistrationUtils.h"

#include "qz/engine/base/ObjectPropertyKinds.h"
#include "qz/engine/base/objectbase/ClassId.h"
#include "qz/engine/base/objectbase/ObjectClass.h"

#include "FreshClassId.h"

#include <gtest/gtest.h>

namespace qz::engine::base::objectbase {
namespace {

/// A parent with three properties and a child that inherits them, fresh for each test.
struct UtilClasses
{
    UtilClasses()
    {
        parent = test::makeFreshClass("UtilParent");
        parent->addProperty(new FloatObjectPropertyContainer(0, "Health", 1.0f, "", ""));
        parent->addProperty(new FloatObjectPropertyContainer(1, "Speed", 2.0f, "NoSave", ""));
        parent->addProperty(new FloatObjectPropertyContainer(2, "Mass", 3.0f, "", ""));
        child = test::makeFreshClass("UtilChild");
        child->inheritMembersFrom(parent);
        empty = test::makeFreshClass("UtilEmpty");
    }
    ObjectClass* parent;
    ObjectClass* child;
    ObjectClass* empty;
};


TEST(ClassRegistrationUtils, IndexLookupByNameAndCache)
{
    UtilClasses classes;
    EXPECT_EQ(classes.empty->findPropertyIndexByName("Health"), -1);
    EXPECT_EQ(classes.parent->findPropertyIndexByName("Mass"), 2);

    // A null cached name takes the name at the cached index.
    qz::string::DynamicString name;
    std::int32_t index = 1;
    EXPECT_EQ(findPropertyIndexCached(name, index, *classes.parent), 1);
    EXPECT_EQ(name, "Speed");

    // A stale index is found again by name and stored back.
    qz::string::DynamicString mass("Mass");
    std::int32_t stale = 0;
    EXPECT_EQ(findPropertyIndexCached(mass, stale, *classes.parent), 2);
    EXPECT_EQ(stale, 2);
    std::int32_t outside = 40;
    EXPECT_EQ(findPropertyIndexCached(mass, outside, *classes.parent), 2);
}

TEST(ClassRegistrationUtils, NoNetSyncGoesOnAClonedPropertyOnly)
{
    UtilClasses classes;
    ObjectClass& child = *classes.child;
    ObjectProperty* inheritedHealth = classes.parent->getProperty(0);
    ObjectProperty* inheritedSpeed = classes.parent->getProperty(1);
    addNoNetSyncToInheritedProperty("Health", child);
    addNoNetSyncToInheritedProperty("Speed", child);
    addNoNetSyncToInheritedProperty("Missing", child);

    EXPECT_NE(child.getProperty(0), inheritedHealth);
    EXPECT_STREQ(child.getProperty(0)->getFlagText(), "NoNetSync");
    EXPECT_EQ(child.getProperty(0)->getFlags(), 0x20u);
    EXPECT_STREQ(child.getProperty(1)->getFlagText(), "NoSave|NoNetSync");
    EXPECT_EQ(child.getProperty(1)->getFlags(), 0x28u);
    EXPECT_EQ(child.getPropertyCount(), 3);
    // The parent's entries are untouched.
    EXPECT_EQ(classes.parent->getProperty(0), inheritedHealth);
    EXPECT_STREQ(inheritedSpeed->getFlagText(), "NoSave");
    EXPECT_EQ(inheritedSpeed->getFlags(), 0x8u);
}

} // namespace
} // namespace qz::engine::base::objectbase
