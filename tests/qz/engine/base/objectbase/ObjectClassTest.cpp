#include "qz/engine/base/objectbase/ObjectClass.h"

#include "qz/engine/base/ObjectPropertyKinds.h"
#include "qz/engine/base/objectbase/ClassFunction.h"
#include "qz/engine/base/objectbase/ClassId.h"
#include "qz/engine/base/objectbase/SharedObjectClasses.h"

#include "FreshClassId.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace qz::engine::base::objectbase;
using qz::engine::base::ObjectProperty;
using qz::string::DynamicString;

/// Distinct property entries, made once each and kept for the run like class members.
ObjectProperty* property(int n)
{
    static ObjectProperty* properties[16] = {};
    if (properties[n] == nullptr)
        properties[n] = new qz::engine::base::FloatObjectPropertyContainer(n, ("Value" + std::to_string(n)).c_str(),
                                                                          0.0f, "", "");
    return properties[n];
}

/// Records live for the whole run, so every call makes a fresh one.
ObjectClass* makeClass(const char* name, ObjectClass* parent = nullptr, const char* flagText = "")
{
    ObjectClass* objectClass = test::makeFreshClass(name);
    if (parent != nullptr)
        objectClass->inheritFrom(parent, flagText);
    return objectClass;
}

TEST(ObjectClassTest, FindOrCreateKeepsTheFirstRecordOfAnId)
{
    ObjectClass* first = ObjectClass::findOrCreate("FirstName", 2, makeClassId("tFo1"), "src\\game/Thing.cpp");
    ObjectClass* again = ObjectClass::findOrCreate("OtherName", 3, makeClassId("tFo1"), "");

    EXPECT_EQ(again, first);
    EXPECT_EQ(ObjectClass::findByClassId(makeClassId("tFo1")), first);
    EXPECT_EQ(first->getName(), DynamicString("FirstName"));
    EXPECT_TRUE(first->getName().isPermanent());
    EXPECT_EQ(first->getKind(), 2);
    EXPECT_EQ(first->getObjectSize(), -1);
    EXPECT_EQ(first->getParentClass(), nullptr);
    EXPECT_EQ(ObjectClass::findByClassId(makeClassId("tNo!")), nullptr);
}

TEST(ObjectClassTest, SourceFileNameIsThePartAfterTheLastSeparator)
{
    struct Case
    {
        const char id[5];
        const char* path;
        const char* expected;
    } cases[] = {
        {"tSf1", "src/game/Thing.cpp", "Thing.cpp"},
        {"tSf2", "c:/work\\engine\\IObject.cpp", "IObject.cpp"},
        {"tSf3", "d:\\code/part/IObject.cpp", "code/part/IObject.cpp"},
        {"tSf4", "Plain.cpp", "Plain.cpp"},
        {"tSf5", "", ""},
    };
    for (const Case& c : cases)
    {
        ObjectClass* objectClass = ObjectClass::findOrCreate("SourceNamed", 0, makeClassId(c.id), c.path);
        EXPECT_STREQ(objectClass->getSourceFileName().getChars(), c.expected) << c.path;
    }
}

TEST(ObjectClassTest, InitializeStaticEmptiesTablesButKeepsDependenciesAndFactoryMark)
{
    ObjectClass* parent = makeClass("InitParent");
    parent->addProperty(property(0));
    ObjectClass* objectClass = makeClass("InitChild", parent, "EditorAbstract");
    objectClass->addProperty(property(1));
    objectClass->addComponentDependency("Transform", true);
    objectClass->addInstanceDependency("Health", false);
    objectClass->markHasFactory();
    objectClass->setObjectSize(48);

    ObjectClass::initializeStatic("InitChild", 3, objectClass->getClassId(), "");

    EXPECT_EQ(objectClass->getPropertyCount(), 0);
    EXPECT_TRUE(objectClass->getAncestors().empty());
    EXPECT_EQ(objectClass->getFlags(), 0u);
    EXPECT_TRUE(objectClass->getFlagText().isEmpty());
    EXPECT_EQ(objectClass->getObjectSize(), -1);
    EXPECT_FALSE(objectClass->isInherited());
    EXPECT_TRUE(objectClass->hasFactory());
    ASSERT_NE(objectClass->getComponentDependencies(), nullptr);
    EXPECT_EQ(objectClass->getComponentDependencies()->size(), 1u);
    ASSERT_NE(objectClass->getInstanceDependencies(), nullptr);
    EXPECT_EQ(objectClass->getInstanceDependencies()->size(), 1u);

    const std::uint32_t before = SharedObjectClasses::getInstance()->getCount();
    ObjectClass::initializeStatic("Unknown", 3, makeClassId("tIu1"), "");
    EXPECT_EQ(ObjectClass::findByClassId(makeClassId("tIu1")), nullptr);
    EXPECT_EQ(SharedObjectClasses::getInstance()->getCount(), before);
}

TEST(ObjectClassTest, InheritFromPutsTheParentsEntriesFirst)
{
    ObjectClass* root = makeClass("HRoot");
    root->addProperty(property(0));
    ObjectClass* parent = makeClass("HParent", root, "EditorAbstract");
    parent->addProperty(property(1));
    parent->addProperty(property(2));
    auto* parentFunction = new ClassFunction(0, "syncParent", nullptr, "()");
    parent->addFunction(parentFunction);

    // An entry present before inheriting ends up behind the parent's.
    ObjectClass* child = test::makeFreshClass("HChild");
    child->addProperty(property(5));
    child->inheritFrom(parent, "GameAbstract");
    child->addProperty(property(6));

    const std::vector<ObjectProperty*> expected = {property(0), property(1), property(2), property(5), property(6)};
    ASSERT_EQ(child->getPropertyCount(), 5);
    for (std::int32_t i = 0; i < 5; ++i)
        EXPECT_EQ(child->getProperty(i), expected[static_cast<std::size_t>(i)]) << i;
    EXPECT_EQ(child->getProperty(-1), nullptr);
    EXPECT_EQ(child->getProperty(5), nullptr);
    EXPECT_EQ(child->getFunction(0), parentFunction);
    EXPECT_EQ(child->findFunctionByName(DynamicString::constructStatic("syncParent")), parentFunction);
    EXPECT_EQ(child->findFunctionByName(DynamicString::constructStatic("syncOther")), nullptr);

    ASSERT_EQ(child->getAncestors().size(), 2u);
    EXPECT_EQ(child->getAncestors()[0], root);
    EXPECT_EQ(child->getAncestors()[1], parent);
    EXPECT_EQ(child->getParentClass(), parent);
    EXPECT_EQ(child->getFlags(), 0xA00u);
    EXPECT_EQ(child->getFlagText(), DynamicString("GameAbstract"));
    EXPECT_TRUE(child->isInherited());

    // An empty flag text takes the parent's flags as they are.
    ObjectClass* plain = makeClass("HPlain", parent, "");
    EXPECT_EQ(plain->getFlags(), 0x200u);
    plain->clearClassFlags();
    EXPECT_EQ(plain->getFlags(), 0u);
    EXPECT_TRUE(plain->getFlagText().isEmpty());
}

TEST(ObjectClassTest, IsOfClassCoversItselfAndItsAncestorsOnly)
{
    ObjectClass* root = makeClass("ARoot");
    ObjectClass* middle = makeClass("AMiddle", root);
    ObjectClass* leaf = makeClass("ALeaf", middle);
    ObjectClass* sibling = makeClass("ASibling", middle);
    ObjectClass* cousin = makeClass("ACousin", root);

    struct Case
    {
        ObjectClass* objectClass;
        ObjectClass* other;
        bool expected;
    } cases[] = {
        {leaf, leaf, true},      {leaf, middle, true},   {leaf, root, true},      {leaf, sibling, false},
        {leaf, cousin, false},   {middle, leaf, false},  {root, middle, false},   {cousin, middle, false},
        {sibling, middle, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.objectClass->isOfClass(c.other), c.expected)
            << c.objectClass->getName().getChars() << " of " << c.other->getName().getChars();

    EXPECT_TRUE(leaf->isOfClassId(root->getClassId()));
    EXPECT_TRUE(leaf->isOfClassId(leaf->getClassId()));
    EXPECT_FALSE(leaf->isOfClassId(sibling->getClassId()));
    EXPECT_TRUE(leaf->isOfClassName(DynamicString::constructStatic("AMiddle")));
    EXPECT_FALSE(leaf->isOfClassName(DynamicString::constructStatic("ACousin")));
}

TEST(ObjectClassTest, ComponentFamilyIsTheTopmostClassBelowTheMarkedBases)
{
    ObjectClass* base = makeClass("CBase");
    ObjectClass* gameplay = makeClass("CGameplay", base);
    ObjectClass* health = makeClass("CHealth", gameplay);
    ObjectClass* bossHealth = makeClass("CBossHealth", health);

    gameplay->markComponentFamilyBase();

    EXPECT_TRUE(base->isComponentFamilyBase());
    EXPECT_TRUE(gameplay->isComponentFamilyBase());
    EXPECT_FALSE(health->isComponentFamilyBase());
    EXPECT_EQ(bossHealth->getComponentFamilyClass(), health);
    EXPECT_EQ(health->getComponentFamilyClass(), health);
    EXPECT_EQ(base->getComponentFamilyClass(), base);
}

TEST(ObjectClassTest, DependenciesKeepTheFirstEntryAndMergeAncestorsFirst)
{
    static const char transform[] = "TransformComponent";
    static const char model[] = "ModelComponent";
    static const char sound[] = "SoundComponent";
    ObjectClass* parent = makeClass("DParent");
    EXPECT_EQ(parent->getComponentDependencies(), nullptr);
    parent->addComponentDependency(transform, true);
    parent->addComponentDependency(transform, false);
    parent->addComponentDependency(model, false);
    ObjectClass* child = makeClass("DChild", parent);
    child->addComponentDependency(model, true);
    child->addComponentDependency(sound, true);

    ObjectClass::DependencyMap effective;
    child->collectComponentDependencies(effective);

    const ObjectClass::DependencyMap expected = {{transform, 1}, {model, 0}, {sound, 1}};
    EXPECT_EQ(effective, expected);
    EXPECT_EQ(child->getInstanceDependencies(), nullptr);
}

TEST(ObjectClassTest, DefaultClassFunctionIsEmpty)
{
    const ClassFunction function;
    EXPECT_EQ(function.index, -1);
    EXPECT_TRUE(function.name.isEmpty());
    EXPECT_TRUE(function.signature.isEmpty());
    EXPECT_EQ(function.function, nullptr);
}

} // namespace
