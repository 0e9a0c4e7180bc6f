#include "qz/engine/base/ObjectProperty.h"

#include "PropertyTestClasses.h"
#include "qz/engine/base/ObjectPropertyKinds.h"
#include "qz/engine/base/objectbase/ObjectClass.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace {

using qz::engine::base::FloatObjectPropertyBase;
using qz::engine::base::ObjectProperty;
using qz::engine::base::test::Door;
using qz::engine::base::test::SlidingDoor;
using qz::math::Quaternion;
using qz::math::Vec3;

using qz::engine::base::test::doorProperty;

// ---- Flag words ----------------------------------------------------------------------

TEST(ObjectPropertyFlagsTest, FlagTextsParseToTheirWords)
{
    struct Case
    {
        const char* text;
        std::uint32_t flags;
    };
    const Case cases[] = {
        {"ReadOnly|EditorHint_Out|NoSave", 0x402C},
        {"ReadOnlyWithSave|EditorHint_Out|Editor_Debug|NoSave", 0x402C},
        {"ReadOnlyWithSave", 0x4024},
        {"NoNetSync|NoSave|ExcludeFromType|Editor_DevDebug", 0x38},
        {"CompressionTypeRotation|NoNetSync", 0x400020},
        {"CompressionTypeAngularVelocity", 0x800000},
        {"NoConnections", 0x1000000},
        {"ContainerProperty|NetSyncCompressTypeBit0|NetSyncCompressTypeBit2", 0xA00001},
        {"", 0},
        {nullptr, 0},
        {" NoSave", 0},
        {"NoSave ", 0},
        {"nosave", 0},
        {"NoSave||NoEdit", 0xC},
        {"Editor_", 0},
        {"EditorHint_Type_Instance|NoDiffSave", 0x100000},
        {"Unknown|NoEdit", 0x4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ObjectProperty::parseFlags(c.text), c.flags) << (c.text ? c.text : "(null)");
}

TEST(ObjectPropertyFlagsTest, CompressionTypeIsBits21To23)
{
    qz::engine::base::FloatObjectPropertyContainer property(0, "Speed", 0.0f, "CompressionTypeRotation|NoNetSync", "");
    EXPECT_EQ(property.getFlags(), 0x400020u);
    EXPECT_EQ(property.getCompressionType(), ObjectProperty::COMPRESSION_ROTATION);
}

// ---- Registration and the record -----------------------------------------------------

TEST(ObjectPropertyTest, RegistrationGivesIndicesNamesCodesAndTypeNames)
{
    const ObjectProperty& minHealth = doorProperty("MinHealth");
    EXPECT_EQ(minHealth.getIndex(), qz::engine::base::test::doorPropertyIndex("MinHealth"));
    EXPECT_EQ(minHealth.getValueType(), ObjectProperty::TYPE_FLOAT);
    EXPECT_STREQ(minHealth.getTypeName(), "Float");
    EXPECT_EQ(minHealth.getFlags(), ObjectProperty::FLAG_NO_SAVE);
    EXPECT_STREQ(minHealth.getDescription(), "Health below which it breaks");
    EXPECT_STREQ(doorProperty("Position").getTypeName(), "VC3");
    EXPECT_STREQ(doorProperty("Mode").getTypeName(), "Enum");
    EXPECT_EQ(doorProperty("Mode").getValueType(), ObjectProperty::TYPE_ENUM);
    EXPECT_STREQ(doorProperty("Codes").getTypeName(), "IntPropertyArray");

    const auto* doorClass = Door::getStaticObjectClass();
    for (std::int32_t i = 0; i < doorClass->getPropertyCount(); ++i)
        EXPECT_EQ(doorClass->getProperty(i)->getIndex(), i);
    EXPECT_EQ(doorClass->findPropertyByName(qz::string::DynamicString("Position")), &doorProperty("Position"));
    EXPECT_EQ(doorClass->findPropertyByName(qz::string::DynamicString("Missing")), nullptr);
    EXPECT_EQ(doorClass->findPropertyIndexByName("Missing"), -1);
}

TEST(ObjectPropertyTest, DerivedClassAppendsAfterInheritedAndOverridesByClone)
{
    SlidingDoor::ensureRegistered();
    const auto* doorClass = Door::getStaticObjectClass();
    const auto* slidingClass = SlidingDoor::getStaticObjectClass();
    ASSERT_EQ(slidingClass->getPropertyCount(), doorClass->getPropertyCount() + 1);
    const ObjectProperty* speed = slidingClass->getProperty(doorClass->getPropertyCount());
    ASSERT_NE(speed, nullptr);
    EXPECT_EQ(speed->getIndex(), doorClass->getPropertyCount());
    EXPECT_EQ(speed->getName(), "Speed");

    // The clone takes the parent's place and index; the parent's entry keeps its default.
    const std::int32_t index = doorClass->findPropertyIndexByName("MinHealth");
    auto* own = static_cast<const FloatObjectPropertyBase*>(slidingClass->getProperty(index));
    auto* inherited = static_cast<const FloatObjectPropertyBase*>(doorClass->getProperty(index));
    EXPECT_NE(own, inherited);
    EXPECT_EQ(own->getIndex(), index);
    EXPECT_EQ(own->getDefaultValue(), 20.0f);
    EXPECT_EQ(inherited->getDefaultValue(), 10.0f);
    EXPECT_EQ(own->getFlags(), inherited->getFlags());

    SlidingDoor door;
    slidingClass->getProperty(index)->resetToDefault(&door);
    EXPECT_EQ(door.getMinHealth(), 20.0f);
}

TEST(ObjectPropertyTest, BaseFormAnswersTheKindsZeroValuesAndIgnoresSets)
{
    // A property of one kind leaves every other pair at the base behaviour.
    Door door;
    ObjectProperty& minHealth = doorProperty("MinHealth");
    EXPECT_STREQ(static_cast<const ObjectProperty&>(minHealth).ObjectProperty::getTypeName(), "");
    EXPECT_EQ(minHealth.getInt(&door), 0);
    EXPECT_FALSE(minHealth.getBool(&door));
    const Quaternion<float> rotation = minHealth.getQUAT(&door);
    EXPECT_EQ(rotation.w, 1.0f);
    EXPECT_EQ(rotation.x + rotation.y + rotation.z, 0.0f);
    EXPECT_EQ(minHealth.getGUID(&door), qz::engine::base::GUID_NONE);
    EXPECT_STREQ(minHealth.getText(&door), "");
    EXPECT_EQ(minHealth.getIntPropertyArray(&door).getSize(), 0u);
    EXPECT_EQ(minHealth.getEnumValueNames(), nullptr);
    EXPECT_EQ(minHealth.getEnumValueCount(), 0);
    minHealth.setInt(&door, 5);
    minHealth.setVC3(&door, Vec3<float>(1, 1, 1));
    EXPECT_EQ(door.setterCalls, 0);
    EXPECT_TRUE(door.changedProperties.empty());
}

// ---- Sets, defaults, copies ----------------------------------------------------------

TEST(ObjectPropertyTest, TypedSetNotifiesWithIndexAndRawSetDoesNot)
{
    Door door;
    auto& minHealth = static_cast<FloatObjectPropertyBase&>(doorProperty("MinHealth"));
    minHealth.setFloat(&door, 4.0f);
    EXPECT_EQ(door.getMinHealth(), 4.0f);
    EXPECT_EQ(door.changedProperties, std::vector<std::int32_t>{minHealth.getIndex()});

    minHealth.setValue(&door, 5.0f);
    minHealth.setWithoutNotify(&door, 6.0f);
    minHealth.resetToDefault(&door);
    EXPECT_EQ(door.getMinHealth(), 10.0f);
    EXPECT_EQ(door.changedProperties.size(), 1u);
    EXPECT_EQ(minHealth.getFloat(&door), 10.0f);
}

TEST(ObjectPropertyTest, ReadOnlyPropertyIsNotResetToDefault)
{
    Door door;
    ObjectProperty& armor = doorProperty("Armor");
    EXPECT_EQ(armor.getFlags(), ObjectProperty::FLAGS_READ_ONLY);
    armor.resetToDefault(&door);
    EXPECT_EQ(door.getArmor(), 7.0f);
    EXPECT_EQ(door.setterCalls, 0);
}

TEST(ObjectPropertyTest, CheckValueInitializedReadsOnceAndAnswersTrue)
{
    Door door;
    EXPECT_TRUE(doorProperty("Count").checkValueInitialized(&door));
    qz::engine::base::IntObjectPropertyContainer unchecked(0, "Unchecked", 0, "NoUninitializedValueCheck", "");
    EXPECT_TRUE(unchecked.checkValueInitialized(nullptr));
}

TEST(ObjectPropertyTest, CopyValueCopiesOnlyChangesUnlessForced)
{
    Door from;
    Door to;
    ObjectProperty& count = doorProperty("Count");
    from.setCount(8);
    to.setCount(8);
    EXPECT_FALSE(count.copyValue(&from, count, &to, false));
    EXPECT_TRUE(to.changedProperties.empty());
    EXPECT_TRUE(count.copyValue(&from, count, &to, true));
    EXPECT_EQ(to.changedProperties, std::vector<std::int32_t>{count.getIndex()});

    from.setCount(9);
    EXPECT_TRUE(count.copyValue(&from, count, &to, false));
    EXPECT_EQ(to.getCount(), 9);
}

TEST(ObjectPropertyTest, CopyValueToAPropertyOfAnotherCodeReportsNothingCopied)
{
    Door from;
    Door to;
    from.setMinHealth(3.0f);
    to.setCount(4);
    EXPECT_FALSE(doorProperty("MinHealth").copyValue(&from, doorProperty("Count"), &to, true));
    EXPECT_FALSE(doorProperty("MinHealth").copyValue(&from, doorProperty("Count"), &to, false));
    EXPECT_EQ(to.getCount(), 4);
    EXPECT_TRUE(to.changedProperties.empty());
}

TEST(ObjectPropertyTest, CopyValueTreatsOppositeQuaternionsAsEqual)
{
    Door from;
    Door to;
    from.setRotation(Quaternion<float>(0, 0, 0, 1));
    to.setRotation(Quaternion<float>(0, 0, 0, -1));
    EXPECT_FALSE(doorProperty("Rotation").copyValue(&from, doorProperty("Rotation"), &to, false));
    to.setRotation(Quaternion<float>(0, 0, 0.001f, 1));
    EXPECT_TRUE(doorProperty("Rotation").copyValue(&from, doorProperty("Rotation"), &to, false));
}

TEST(ObjectPropertyTest, EqualityFollowsEachKindsRule)
{
    using qz::engine::base::DynamicStringObjectPropertyBase;
    using qz::engine::base::QUATObjectPropertyBase;
    using qz::engine::base::TemporaryHeapStringObjectPropertyBase;
    EXPECT_FALSE(FloatObjectPropertyBase::valuesEqual(std::numeric_limits<float>::quiet_NaN(),
                                                      std::numeric_limits<float>::quiet_NaN()));
    EXPECT_TRUE(QUATObjectPropertyBase::valuesEqual(Quaternion<float>(0.1f, 0.2f, 0.3f, -0.9f),
                                                    Quaternion<float>(-0.10005f, -0.2f, -0.3f, 0.9f)));
    EXPECT_FALSE(QUATObjectPropertyBase::valuesEqual(Quaternion<float>(0.1f, 0, 0, 0.9f),
                                                     Quaternion<float>(0.1002f, 0, 0, 0.9f)));
    EXPECT_TRUE(TemporaryHeapStringObjectPropertyBase::valuesEqual(qz::string::TemporaryHeapString("ab"),
                                                                   qz::string::TemporaryHeapString("ab")));
    EXPECT_TRUE(DynamicStringObjectPropertyBase::valuesEqual(qz::string::DynamicString("ab"),
                                                             qz::string::DynamicString("ab")));
}

// ---- Containers and clones -----------------------------------------------------------

TEST(ObjectPropertyTest, ContainerTakesDefaultOrObjectValueAndAddsContainerFlag)
{
    auto& minHealth = doorProperty("MinHealth");
    std::unique_ptr<ObjectProperty> fromDefault(minHealth.createContainer(5, nullptr));
    EXPECT_EQ(fromDefault->getIndex(), 5);
    EXPECT_EQ(fromDefault->getFloat(nullptr), 10.0f);
    EXPECT_EQ(fromDefault->getName(), minHealth.getName());
    EXPECT_EQ(fromDefault->getFlags(), minHealth.getFlags() | ObjectProperty::FLAG_CONTAINER_PROPERTY);
    EXPECT_EQ(fromDefault->getFlagText(), minHealth.getFlagText());
    EXPECT_EQ(fromDefault->getDescription(), minHealth.getDescription());

    Door door;
    door.setMinHealth(2.5f);
    std::unique_ptr<ObjectProperty> fromObject(minHealth.createContainer(1, &door));
    EXPECT_EQ(fromObject->getFloat(&door), 2.5f);
    fromObject->setFloat(nullptr, 8.0f);
    EXPECT_EQ(fromObject->getFloat(nullptr), 8.0f);
    EXPECT_EQ(door.getMinHealth(), 2.5f);
}

TEST(ObjectPropertyTest, ContainerKeepsOldValueWhenOwnerRefuses)
{
    Door owner;
    std::unique_ptr<ObjectProperty> container(doorProperty("Position").createContainer(0, nullptr));
    container->setVC3(&owner, Vec3<float>(4, 5, 6));
    EXPECT_EQ(container->getVC3(nullptr), Vec3<float>(4, 5, 6));
    EXPECT_EQ(owner.acceptQuestions, std::vector<ObjectProperty*>{container.get()});

    owner.acceptChanges = false;
    container->setVC3(&owner, Vec3<float>(7, 7, 7));
    EXPECT_EQ(container->getVC3(nullptr), Vec3<float>(4, 5, 6));
    // The refused store still notifies: the typed set always does.
    EXPECT_EQ(owner.changedProperties.size(), 2u);
}

TEST(ObjectPropertyTest, ClonesKeepAccessorsAndReparseFlags)
{
    auto& minHealth = doorProperty("MinHealth");
    std::unique_ptr<ObjectProperty> clone(minHealth.clone());
    EXPECT_EQ(clone->getIndex(), minHealth.getIndex());
    EXPECT_EQ(clone->getFlags(), ObjectProperty::FLAG_NO_SAVE);
    Door door;
    clone->setFloat(&door, 1.25f);
    EXPECT_EQ(door.getMinHealth(), 1.25f);

    std::unique_ptr<ObjectProperty> container(minHealth.createContainer(3, &door));
    std::unique_ptr<ObjectProperty> containerClone(container->clone());
    EXPECT_EQ(containerClone->getFloat(nullptr), 1.25f);
    EXPECT_EQ(containerClone->getFlags(), container->getFlags());
    containerClone->setFloat(nullptr, 2.0f);
    EXPECT_EQ(container->getFloat(nullptr), 1.25f);
}

TEST(ObjectPropertyTest, EnumContainerKeepsEnumTables)
{
    auto& mode = doorProperty("Mode");
    std::unique_ptr<ObjectProperty> container(mode.createContainer(2, nullptr));
    EXPECT_EQ(container->getInt(nullptr), Door::MODE_CLOSED);
    EXPECT_EQ(container->getEnumValueCount(), 3);
    EXPECT_STREQ(container->getEnumValueNames()[2], "ModeLocked");
    EXPECT_EQ(container->getFlags(), ObjectProperty::FLAG_NO_NET_SYNC | ObjectProperty::FLAG_CONTAINER_PROPERTY);
    std::unique_ptr<ObjectProperty> clone(container->clone());
    EXPECT_EQ(clone->getEnumValueCount(), 3);
}

} // namespace
