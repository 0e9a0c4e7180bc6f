#include "qz/engine/base/typebase/TypeBase.h"

#include "qz/engine/base/DummyComponentHolder.h"
#include "qz/engine/base/ObjectProperty.h"
#include "qz/engine/base/objectbase/ClassId.h"
#include "qz/engine/base/streambase/ObjectOutputStream.h"
#include "qz/engine/base/typebase/DummyTypeHolder.h"
#include "qz/engine/base/typebase/GenericType.h"
#include "qz/engine/base/typebase/ITypeModifier.h"
#include "qz/engine/base/typebase/TypeComponentIterator.h"

#include "../InstanceTestWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace qz::engine::base::test {
namespace {

using qz::string::DynamicString;
using typebase::TypeBase;

class TypeBaseTest : public ::testing::Test
{
protected:
    TypeBase* valueType(const char* name = "Crate")
    {
        return world.makeType(name, nullptr, TestValueInstance::getStaticObjectClass());
    }
    TypeBase* componentType(const char* name, TypeBase* parent = nullptr)
    {
        return parent != nullptr ? world.makeType(name, parent)
                                 : world.makeType(name, nullptr, TestComponentA::getStaticObjectClass());
    }
    static float healthOf(const TypeBase* type)
    {
        return type->findPropertyByName(DynamicString("Health"))->getFloat(type);
    }
    static void setHealth(TypeBase* type, float value)
    {
        type->findPropertyByName(DynamicString("Health"))->setFloat(type, value);
    }

    InstanceTestWorld world;
};

TEST_F(TypeBaseTest, NewTypesAreGenericAndDerivedTypesKeepTheirParentsClass)
{
    TypeBase* base = valueType();
    ASSERT_NE(nullptr, base);
    EXPECT_EQ(objectbase::makeClassId("GenT"), base->getObjectClass()->getClassId());
    EXPECT_TRUE(base->getAllowMultipleInstances());
    EXPECT_NE(0u, base->getFlags() & objectbase::CLASS_FLAG_DO_NOT_CACHE_SCRIPT_OBJECT);
    TypeBase* derived = world.makeType("BigCrate", base);
    EXPECT_TRUE(derived->isOfClass(typebase::GenericType::getStaticObjectClass()));
    EXPECT_EQ(base, derived->getParentType());
    EXPECT_TRUE(derived->inheritsFromType(base));
    EXPECT_TRUE(derived->inheritsFromTypeName(DynamicString("Crate")));
    EXPECT_FALSE(base->inheritsFromType(derived));
    EXPECT_EQ(TestValueInstance::getStaticObjectClass()->getClassId(), derived->getInstanceClassId());
    EXPECT_FALSE(derived->addChild(base));
    EXPECT_EQ(objectbase::makeClassId("badd"), world.makeType("Empty", nullptr)->getInstanceClassId());
}

TEST_F(TypeBaseTest, DefaultInstanceNamesAreMadeUniqueAmongInstancesOnly)
{
    TypeBase* type = valueType();
    type->setDefaultInstanceName(DynamicString("N"));
    // A type named N does not block the name.
    world.makeType("N", nullptr);
    auto nameOf = [&](treebase::IEditableObjectTreeNode* object) { return std::string(object->getName().getChars()); };
    auto* first = type->createNewInstance(&world.manager);
    auto* second = type->createNewInstance(&world.manager);
    auto* third = type->createNewInstance(&world.manager);
    ASSERT_NE(nullptr, third);
    EXPECT_EQ("N", nameOf(first));
    EXPECT_EQ("N1", nameOf(second));
    EXPECT_EQ("N2", nameOf(third));
    InstanceBase::deleteInstanceNow(static_cast<InstanceBase*>(first));
    EXPECT_EQ("N", nameOf(type->createNewInstance(&world.manager)));
    EXPECT_EQ("N3", nameOf(type->createNewInstance(&world.manager)));

    type->setDefaultInstanceName(DynamicString());
    EXPECT_EQ("", nameOf(type->createNewInstance(&world.manager)));
}

TEST_F(TypeBaseTest, InstancesTakeTheTypesValuesAndHandleAndAbstractTypesStillMakeThem)
{
    TypeBase* type = valueType();
    setHealth(type, 42.0f);
    type->setGameAbstractTypeValue(true);
    auto* made = dynamic_cast<TestValueInstance*>(type->createNewInstance(&world.manager));
    ASSERT_NE(nullptr, made);
    EXPECT_EQ(42.0f, made->health);
    EXPECT_EQ(type->getUnifiedHandle(), made->getTypeUH());
    const std::int32_t index = made->findPropertyByName(DynamicString("Health"))->getIndex();
    EXPECT_EQ(0u, made->getPropertyFlags(index) & TypeBase::PROPERTY_CUSTOMIZED);
    std::string text = made->getDescription().getChars();
    EXPECT_TRUE(text.ends_with(" Crate")) << text;

    TypeBase* noClass = world.makeType("Nothing", nullptr);
    EXPECT_EQ(nullptr, noClass->createNewInstance(&world.manager));
}

TEST_F(TypeBaseTest, ValuesFlowDownUntilADerivedTypeSetsItsOwn)
{
    TypeBase* base = valueType();
    TypeBase* derived = world.makeType("Derived", base);
    TypeBase* grandchild = world.makeType("Grandchild", derived);
    ObjectProperty* shared = base->findPropertyByName(DynamicString("Health"));
    EXPECT_EQ(shared, derived->findPropertyByName(DynamicString("Health")));

    setHealth(base, 50.0f);
    EXPECT_EQ(50.0f, healthOf(derived));
    EXPECT_EQ(50.0f, healthOf(grandchild));

    // The first write on the derived type copies the container; the base keeps its value.
    setHealth(derived, 70.0f);
    EXPECT_EQ(50.0f, healthOf(base));
    EXPECT_EQ(70.0f, healthOf(derived));
    EXPECT_EQ(70.0f, healthOf(grandchild));
    EXPECT_NE(shared, derived->findPropertyByName(DynamicString("Health")));
    EXPECT_EQ(shared, base->findPropertyByName(DynamicString("Health")));

    setHealth(base, 10.0f);
    EXPECT_EQ(70.0f, healthOf(derived));

    derived->resetTypePropertyValue(DynamicString("Health"));
    EXPECT_EQ(10.0f, healthOf(derived));
    EXPECT_EQ(10.0f, healthOf(grandchild));
    EXPECT_EQ(1, derived->getScriptDirtyState());
    setHealth(base, 5.0f);
    EXPECT_EQ(5.0f, healthOf(derived));
    EXPECT_EQ(5.0f, healthOf(grandchild));

    // Settings of the type class follow the parent too.
    base->findPropertyByName(DynamicString("DefaultInstanceName"))->setDynamicString(base, DynamicString("Box"));
    EXPECT_STREQ("Box", grandchild->getDefaultInstanceName().getChars());
    derived->resetTypePropertyValue(DynamicString("NoSuchProperty"));
}

TEST_F(TypeBaseTest, AValueChangeReachesGrandchildrenWithTheirOwnContainerThroughASharingChild)
{
    TypeBase* base = valueType();
    TypeBase* child = world.makeType("Child", base);
    TypeBase* grandchild = world.makeType("Grandchild", child);
    // The grandchild gets its own container without customising it (a reset keeps it so).
    setHealth(grandchild, 1.0f);
    grandchild->resetTypePropertyValue(DynamicString("Health"));
    setHealth(base, 33.0f);
    EXPECT_EQ(33.0f, healthOf(child));
    EXPECT_EQ(33.0f, healthOf(grandchild));
}

TEST_F(TypeBaseTest, ATypeCustomisesOnlyWhatItSets)
{
    TypeBase* base = valueType();
    TypeBase* derived = world.makeType("Derived", base);
    const ObjectProperty* health = derived->findPropertyByName(DynamicString("Health"));
    const ObjectProperty* label = derived->findPropertyByName(DynamicString("Label"));
    setHealth(base, 50.0f);
    EXPECT_EQ(0u, derived->getPropertyFlags(health->getIndex()) & TypeBase::PROPERTY_CUSTOMIZED);
    // Equal to the parent's value, but set: the mark decides.
    setHealth(derived, 50.0f);
    EXPECT_NE(0u, derived->getPropertyFlags(derived->findPropertyByName(DynamicString("Health"))->getIndex()) &
                      TypeBase::PROPERTY_CUSTOMIZED);
    EXPECT_EQ(0u, derived->getPropertyFlags(label->getIndex()) & TypeBase::PROPERTY_CUSTOMIZED);

    // What the type writes: customised values, not the inherited ones.
    streambase::ObjectOutputStream out(streambase::NAMING_BY_NAME, nullptr);
    EXPECT_TRUE(derived->shouldWriteProperty(out, *derived->findPropertyByName(DynamicString("Health"))));
    EXPECT_FALSE(derived->shouldWriteProperty(out, *label));
    EXPECT_FALSE(derived->shouldWriteProperty(out, *derived->findPropertyByName(DynamicString("TypeFileName"))));
    EXPECT_TRUE(derived->shouldWriteProperty(out, *derived->getProperty(0)));

    // Own custom properties travel in their own block; inherited ones like the rest.
    const std::int32_t seven = 7;
    ObjectProperty* own = base->createCustomProperty(ObjectProperty::TYPE_INT, DynamicString("own"), &seven, "", "", 0);
    ASSERT_NE(nullptr, own);
    EXPECT_EQ(nullptr, base->createCustomProperty(ObjectProperty::TYPE_VC3, DynamicString("bad"), nullptr, "", "", 0));
    own->setInt(base, 8);
    EXPECT_FALSE(base->shouldWriteProperty(out, *own));
    TypeBase* late = world.makeType("Late", base);
    ObjectProperty* inherited = late->findPropertyByName(DynamicString("own"));
    ASSERT_NE(nullptr, inherited);
    EXPECT_EQ(8, inherited->getInt(late));
    EXPECT_FALSE(late->shouldWriteProperty(out, *inherited));
    inherited->setInt(late, 9);
    EXPECT_TRUE(late->shouldWriteProperty(out, *inherited));
    EXPECT_EQ(8, own->getInt(base));
}

TEST_F(TypeBaseTest, DeletingTypesInAnyOrderLeavesNoFreedContainers)
{
    TypeBase* base = valueType();
    TypeBase* derived = world.makeType("Derived", base);
    setHealth(base, 12.0f);
    world.stateManager.deleteObject(base);
    EXPECT_EQ(nullptr, derived->getParentType());
    EXPECT_EQ(12.0f, healthOf(derived));
    setHealth(derived, 3.0f);
    EXPECT_EQ(3.0f, healthOf(derived));
}

TEST_F(TypeBaseTest, ComponentTypesReachEveryDescendantAsInherited)
{
    TypeBase* base = valueType();
    TypeBase* child = world.makeType("Child", base);
    TypeBase* grandchild = world.makeType("Grandchild", child);
    TypeBase* part = componentType("Part");
    const handle::UH h = part->getUnifiedHandle();

    ASSERT_TRUE(base->addComponentType(h));
    EXPECT_FALSE(base->addComponentType(h));
    EXPECT_FALSE(grandchild->isComponentTypeInherited(-1));
    for (TypeBase* type : {child, grandchild})
    {
        ASSERT_EQ(1, type->getNumComponentTypes());
        EXPECT_TRUE(type->isComponentTypeInherited(0));
    }
    EXPECT_FALSE(base->isComponentTypeInherited(0));
    EXPECT_EQ(handle::UH_NONE, base->getComponentType(5));

    // The child removes what it inherits: remembered, until the parent drops it too.
    ASSERT_TRUE(child->removeComponentType(h));
    EXPECT_EQ(1u, child->getRemovedInheritedComponentTypes().size());
    ASSERT_TRUE(base->removeComponentType(h));
    EXPECT_EQ(0u, child->getRemovedInheritedComponentTypes().size());

    // A child that lists it as its own keeps it.
    ASSERT_TRUE(child->addComponentType(h, false, false));
    ASSERT_TRUE(base->addComponentType(h, false, false));
    ASSERT_TRUE(base->removeComponentType(h));
    EXPECT_TRUE(child->findComponentType(h));
}

TEST_F(TypeBaseTest, InstancesReceiveComponentsFromTypeMarkedAsMadeByIt)
{
    TypeBase* type = valueType();
    TypeBase* part = componentType("Part");
    TypeBase* dummy = typebase::TypeBase::cast(
        world.stateManager.createObject(typebase::DummyTypeHolder::getStaticObjectClass()->getClassId()));
    ASSERT_NE(nullptr, dummy);
    dummy->setInstanceClass(TestComponentB::getStaticObjectClass(), false);
    type->addComponentType(part->getUnifiedHandle());
    type->addComponentType(dummy->getUnifiedHandle());
    type->addComponentType(handle::UH{0x4444});
    auto* made = dynamic_cast<InstanceBase*>(type->createNewInstance(&world.manager));
    ASSERT_NE(nullptr, made);
    ASSERT_EQ(1, made->getNumComponents());
    ComponentBase* component = made->getComponent(0);
    EXPECT_TRUE(component->isOfClass(TestComponentA::getStaticObjectClass()));
    EXPECT_EQ(part->getUnifiedHandle(), component->getTypeUH());
    EXPECT_NE(0u, component->getComponentFlags() & ComponentBase::COMPONENT_FROM_TYPE);
    EXPECT_EQ(nullptr, dummy->createNewInstance(&world.manager));
    EXPECT_EQ(nullptr, part->createNewComponent(&world.manager, nullptr));

    // A component type that lists itself stops nesting instead of recursing without end.
    part->addComponentType(part->getUnifiedHandle());
    auto* deep = dynamic_cast<InstanceBase*>(type->createNewInstance(&world.manager));
    ASSERT_NE(nullptr, deep);
    std::int32_t depth = 0;
    for (InstanceBase* level = deep; level->getNumComponents() > 0; level = level->getComponent(0))
        ++depth;
    EXPECT_EQ(TypeBase::MAX_COMPONENT_DEPTH, depth);
}

TEST_F(TypeBaseTest, ADummyHolderIsReplacedByARealComponentWithItsGUID)
{
    world.addFactory<DummyComponentHolder>();
    InstanceBase* owner = world.make<InstanceBase>();
    auto* holder = world.make<DummyComponentHolder>();
    ASSERT_TRUE(owner->addComponent(holder));
    const GUID guid = holder->getGUID();
    TypeBase* part = componentType("Part");

    // Nothing can be made from a handle that names no type: the holder stays.
    EXPECT_EQ(nullptr, DummyComponentHolder::staticReplaceComponent(holder, handle::UH{0x4321}));
    EXPECT_EQ(holder, owner->getComponent(0));

    ComponentBase* replacement = DummyComponentHolder::staticReplaceComponent(holder, part->getUnifiedHandle());
    ASSERT_NE(nullptr, replacement);
    EXPECT_EQ(1, owner->getNumComponents());
    EXPECT_EQ(replacement, owner->getComponent(0));
    EXPECT_EQ(guid, replacement->getGUID());
    EXPECT_EQ(replacement, world.manager.getObjectByGUID(guid));
}

TEST_F(TypeBaseTest, ComponentTypesConflictWhenTheirCommonBaseAllowsOneInstance)
{
    TypeBase* single = componentType("Single");
    single->setAllowMultipleInstances(false);
    TypeBase* left = componentType("Left", single);
    TypeBase* right = componentType("Right", single);
    left->setAllowMultipleInstances(true);
    right->setAllowMultipleInstances(true);
    TypeBase* multi = componentType("Multi");
    TypeBase* otherMulti = componentType("OtherMulti");

    EXPECT_FALSE(left->conflictsWithComponentType(right));
    right->setAllowMultipleInstances(false);
    EXPECT_TRUE(left->conflictsWithComponentType(right));
    EXPECT_TRUE(right->conflictsWithComponentType(right));
    EXPECT_FALSE(multi->conflictsWithComponentType(multi));
    EXPECT_FALSE(multi->conflictsWithComponentType(otherMulti));
    multi->setAllowMultipleInstances(false);
    EXPECT_TRUE(multi->conflictsWithComponentType(otherMulti));
    EXPECT_EQ(single, TypeBase::findCommonAncestorType(left, right));

    TypeBase* holder = valueType();
    holder->addComponentType(left->getUnifiedHandle());
    holder->addComponentType(multi->getUnifiedHandle());
    EXPECT_EQ(left, holder->getConflictingComponentType(right->getUnifiedHandle(), 0));
    EXPECT_EQ(multi, holder->getConflictingComponentType(right->getUnifiedHandle(), 1));
    EXPECT_EQ(nullptr, holder->getConflictingComponentType(right->getUnifiedHandle(), 2));
    EXPECT_EQ(nullptr, holder->getConflictingComponentType(handle::UH{0x999}, 0));
}

TEST_F(TypeBaseTest, SettingsAndNames)
{
    TypeBase* type = valueType();
    type->findPropertyByName(DynamicString("TypeScript"))->setDynamicString(type, DynamicString("crate.qzt"));
    type->findPropertyByName(DynamicString("TypeScript"))->setDynamicString(type, DynamicString());
    EXPECT_STREQ("crate.qzt", type->getTypeScript().getChars());
    EXPECT_TRUE(type->checkForDuplicateName(DynamicString()));
    EXPECT_TRUE(type->checkForDuplicateName(DynamicString("Crate")));
    EXPECT_TRUE(type->checkForDuplicateName(DynamicString("Unused")));
    world.makeType("Taken", nullptr);
    EXPECT_FALSE(type->checkForDuplicateName(DynamicString("Taken")));
    type->requestResave();
    EXPECT_TRUE(type->areAllChildScriptsDirty());
    type->addComponentType(handle::UH{0x10});
    type->resetScriptState();
    EXPECT_EQ(0, type->getScriptDirtyState());
    type->setInstancePropertyNoNetSyncFlag(DynamicString("Health"), true);
    EXPECT_NE(0u, type->getPropertyFlags(type->findPropertyByName(DynamicString("Health"))->getIndex()) &
                      TypeBase::PROPERTY_NO_NET_SYNC_MARK);
}

TEST_F(TypeBaseTest, InstanceValuesBecomeTheTypesAndCanBeReset)
{
    TypeBase* type = valueType();
    auto* made = dynamic_cast<TestValueInstance*>(type->createNewInstance(&world.manager));
    ASSERT_NE(nullptr, made);
    made->health = 7.0f;
    type->assignTypeInstancePropertiesFromInstance(made);
    EXPECT_EQ(7.0f, healthOf(type));
    const ObjectProperty* label = type->findPropertyByName(DynamicString("Label"));
    EXPECT_EQ(0u, type->getPropertyFlags(label->getIndex()) & TypeBase::PROPERTY_CUSTOMIZED);
    setHealth(type, 9.0f);
    made->health = 1.0f;
    type->resetInstancePropertyValue(made, DynamicString("Health"));
    EXPECT_EQ(9.0f, made->health);
    type->assignTypeInstancePropertiesFromInstance(nullptr);
}

TEST_F(TypeBaseTest, ChangingTheInstanceClassRebuildsTheChildren)
{
    TypeBase* base = valueType();
    TypeBase* derived = world.makeType("Derived", base);
    setHealth(derived, 8.0f);
    base->setInstanceClass(TestValueInstance::getStaticObjectClass(), true);
    EXPECT_EQ(8.0f, healthOf(derived));
    setHealth(base, 2.0f);
    EXPECT_EQ(8.0f, healthOf(derived));
    base->setInstanceClass(TestComponentA::getStaticObjectClass(), true);
    EXPECT_EQ(nullptr, derived->findPropertyByName(DynamicString("Health")));
    EXPECT_EQ(TestComponentA::getStaticObjectClass()->getClassId(), derived->getInstanceClassId());
}

TEST_F(TypeBaseTest, TheTypeModifierTakesPartInMaking)
{
    struct Modifier : typebase::ITypeModifier
    {
        void modify(TypeBase*, InstanceBase* object, qz::container::Vector<handle::UH>& types) override
        {
            if (ComponentBase::cast(object) == nullptr)
                types.pushBack(extra);
        }
        void onInstanceCreated(InstanceBase*) override { ++instances; }
        void onComponentCreated(ComponentBase*) override { ++components; }
        handle::UH extra;
        int instances = 0;
        int components = 0;
    } modifier;
    TypeBase* type = valueType();
    modifier.extra = componentType("Part")->getUnifiedHandle();
    world.typeEnv->typeModifier = &modifier;
    auto* made = dynamic_cast<InstanceBase*>(type->createNewInstance(&world.manager));
    world.typeEnv->typeModifier = nullptr;
    ASSERT_NE(nullptr, made);
    EXPECT_EQ(1, made->getNumComponents());
    EXPECT_EQ(1, modifier.instances);
    EXPECT_EQ(1, modifier.components);
}

} // namespace
} // namespace qz::engine::base::test
