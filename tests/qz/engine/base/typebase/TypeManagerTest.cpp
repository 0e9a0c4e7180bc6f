#include "qz/engine/base/typebase/TypeManager.h"

#include "qz/engine/base/ComponentBase.h"
#include "qz/engine/base/DummyComponentHolder.h"
#include "qz/engine/base/InstanceBase.h"
#include "qz/engine/base/StaticObjectInitializer.h"
#include "qz/engine/base/objectbase/ClassId.h"
#include "qz/engine/base/streambase/ObjectOutputStream.h"
#include "qz/engine/base/typebase/DummyTypeHolder.h"
#include "qz/engine/base/typebase/TypeRoot.h"

#include "TypeManagerTestWorld.h"

#include <gtest/gtest.h>

#include <vector>

namespace qz::engine::base::test {
namespace {

using qz::string::DynamicString;
using typebase::TypeBase;
using typebase::TypeManager;

class TypeManagerTest : public ::testing::Test
{
protected:
    TypeBase* staticInstanceType() { return types.manager.getStaticDefaultType(InstanceBase::getStaticObjectClass()->getClassId()); }
    TypeBase* type(const char* name, TypeBase* parent) { return types.manager.inheritNewType(DynamicString(name), parent, false); }

    TypeManagerTestWorld types;
    TypeManager& manager = types.manager;
};

TEST_F(TypeManagerTest, StaticTypesAreMadeOnceUnderTheirParentClassesWithStableGUIDs)
{
    TypeBase* instance = staticInstanceType();
    ASSERT_NE(nullptr, instance);
    EXPECT_TRUE(instance->isStaticType());
    EXPECT_EQ(types.root, instance->getParentType());
    EXPECT_EQ(InstanceBase::getStaticObjectClass(), instance->getInstanceClass());
    TypeBase* holder = manager.getStaticDefaultType(DummyComponentHolder::getStaticObjectClass()->getClassId());
    ASSERT_NE(nullptr, holder);
    TypeBase* component = manager.getStaticDefaultType(ComponentBase::getStaticObjectClass()->getClassId());
    EXPECT_EQ(component, holder->getParentType());
    EXPECT_EQ(DynamicString("ComponentBase"), component->getName());
    // Asking again gives the first type.
    EXPECT_EQ(holder, manager.createStaticType(DummyComponentHolder::getStaticObjectClass(), false));

    // The same GUID in another run, with the type mark at byte 13.
    const GUID first = instance->getGUID();
    EXPECT_EQ(0x55, first.getByte(13));
    TypeManagerTestWorld other;
    EXPECT_EQ(first, other.manager.getStaticDefaultType(InstanceBase::getStaticObjectClass()->getClassId())->getGUID());

    // A non-static type made again under the same name gets a new GUID.
    TypeBase* crate = type("Crate", instance);
    ASSERT_NE(nullptr, crate);
    const GUID crateGUID = crate->getGUID();
    EXPECT_EQ(0x55, crateGUID.getByte(13));
    EXPECT_EQ(DynamicString("default"), crate->getTypeScript());
    manager.deleteType(crate);
    EXPECT_NE(crateGUID, type("Crate", instance)->getGUID());

    // Deleting a static type takes it out of the table.
    manager.deleteType(holder);
    EXPECT_EQ(nullptr, manager.getStaticDefaultType(DummyComponentHolder::getStaticObjectClass()->getClassId()));
}

TEST_F(TypeManagerTest, NamesAreUniqueAmongAllObjectsOfTheState)
{
    TypeBase* base = staticInstanceType();
    const std::uint32_t count = manager.getTypeList().size();
    auto* named = types.world.make<TestNamedInstance>();
    EXPECT_EQ(nullptr, type("InstanceBase", base));
    EXPECT_EQ(nullptr, type("ComponentBase", base));
    EXPECT_EQ(count, manager.getTypeList().size());

    EXPECT_EQ(nullptr, manager.inheritNewType(DynamicString("Crate"), DynamicString("NoSuchType"), false));
    EXPECT_EQ("No base type found when trying to create type \"Crate\", requested base type was: NoSuchType",
              manager.getLastError());
    TypeBase* crate = manager.inheritNewType(DynamicString("Crate"), DynamicString("InstanceBase"), false);
    ASSERT_NE(nullptr, crate);
    EXPECT_EQ(crate, manager.findTypeByName(DynamicString("Crate")));
    EXPECT_EQ(crate->getUnifiedHandle(), manager.findTypeUHByName(DynamicString("Crate")));
    EXPECT_EQ(crate, manager.findTypeByGUID(crate->getGUID()));
    EXPECT_EQ(crate, manager.getTypeByUH(crate->getUnifiedHandle()));
    EXPECT_EQ(nullptr, manager.findTypeByName(DynamicString("Barrel")));
    EXPECT_EQ(nullptr, manager.getTypeByUH(named->getUnifiedHandle()));
    EXPECT_EQ(nullptr, manager.getTypeByUH(handle::UH_NONE));
    EXPECT_TRUE(TypeManager::isType(crate->getUnifiedHandle()));
    EXPECT_FALSE(TypeManager::isType(named->getUnifiedHandle()));
}

TEST_F(TypeManagerTest, DummyTypesFillInForMissingTypeGUIDsOutsideTheTree)
{
    GUID missing = types.world.generator.generateTypeGUID("Missing", 2, false);
    missing.setByte(13, 0x54);
    EXPECT_EQ(nullptr, manager.createDummyTypeHolder(missing));
    missing.setByte(13, 0x55);
    const std::uint32_t count = manager.getTypeList().size();
    treebase::IEditableObjectTreeNode* dummy = manager.createDummyTypeHolder(missing);
    ASSERT_NE(nullptr, dummy);
    EXPECT_EQ(dummy, manager.createDummyTypeHolder(missing));
    EXPECT_EQ(1u, manager.getDummyTypeGUIDs().size());
    EXPECT_EQ(count, manager.getTypeList().size());
    EXPECT_EQ(nullptr, dummy->getParent());
    EXPECT_NE(nullptr, manager.getDummyTypeByUH(dummy->getUnifiedHandle()));
    EXPECT_EQ(nullptr, manager.getDummyTypeByUH(staticInstanceType()->getUnifiedHandle()));
    // The object manager asks the manager's factory.
    GUID other = missing;
    other.setByte(0, 0x77);
    EXPECT_NE(nullptr, types.world.stateManager.resolveDummyObject(other));

    // The reporter hears of missing types, less those declared deleted; also of none.
    struct Reporter : typebase::IMissingTypeReporter
    {
        void reportMissingTypes(const qz::container::Vector<typebase::MissingTypeInfo>& list) override
        {
            ++calls;
            sizes.push_back(list.size());
        }
        int calls = 0;
        std::vector<std::uint32_t> sizes;
    } reporter;
    manager.reportMissingTypes();
    manager.setMissingTypeReporter(&reporter);
    manager.reportMissingTypes();
    manager.addDeletedType(missing);
    manager.reportMissingTypes();
    manager.addDeletedType(other);
    manager.reportMissingTypes();
    EXPECT_EQ((std::vector<std::uint32_t>{2, 1, 0}), reporter.sizes);
    EXPECT_TRUE(manager.isDeletedType(other));

    manager.deleteDummyTypes();
    EXPECT_EQ(nullptr, manager.findTypeByGUID(missing));
}

TEST_F(TypeManagerTest, DeletingWithTheScriptRecordsTheSubtreeParentFirst)
{
    TypeBase* base = staticInstanceType();
    TypeBase* crate = type("Crate", base);
    for (const char* name : {"Small", "Medium", "Large"})
        type(name, crate);
    const GUID crateGUID = crate->getGUID();
    manager.deleteTypeAndScript(crate->getUnifiedHandle());
    const auto& records = manager.getDeletedTypeRecords();
    ASSERT_EQ(4u, records.size());
    EXPECT_EQ(crateGUID, records[0].guid);
    EXPECT_EQ(base->getGUID(), records[0].parentGUID);
    EXPECT_EQ(DynamicString("default"), records[0].typeScript);
    for (std::uint32_t i = 1; i < 4; ++i)
        EXPECT_EQ(crateGUID, records[i].parentGUID);
    EXPECT_EQ(nullptr, manager.findTypeByName(DynamicString("Medium")));
    manager.deleteTypeAndScript(handle::UH_NONE);
    EXPECT_EQ(4u, records.size());

    // A plain deletion records nothing; a type made with a recorded GUID drops its record.
    TypeBase* box = type("Box", base);
    type("Lid", box);
    manager.deleteType(box);
    EXPECT_EQ(4u, records.size());
    TypeBase* holder = manager.getStaticDefaultType(DummyComponentHolder::getStaticObjectClass()->getClassId());
    manager.deleteTypeAndScript(holder->getUnifiedHandle());
    EXPECT_EQ(5u, records.size());
    manager.createStaticType(DummyComponentHolder::getStaticObjectClass(), false);
    EXPECT_EQ(4u, records.size());
}

TEST_F(TypeManagerTest, RemovingNonStaticTypesKeepsStaticTypesWithStaticAncestors)
{
    TypeBase* base = staticInstanceType();
    TypeBase* scripted = type("Scripted", base);
    TypeBase* staticChild = manager.inheritNewType(DynamicString("StaticChild"), base, true);
    manager.inheritNewType(DynamicString("StaticUnderScripted"), scripted, true);
    type("ScriptedUnderStatic", staticChild);
    type("Second", base);
    EXPECT_FALSE(manager.removeNonStaticTypes(base));
    EXPECT_EQ(nullptr, manager.findTypeByName(DynamicString("Scripted")));
    EXPECT_EQ(nullptr, manager.findTypeByName(DynamicString("StaticUnderScripted")));
    EXPECT_EQ(nullptr, manager.findTypeByName(DynamicString("ScriptedUnderStatic")));
    EXPECT_EQ(nullptr, manager.findTypeByName(DynamicString("Second")));
    EXPECT_EQ(staticChild, manager.findTypeByName(DynamicString("StaticChild")));
    for (std::int32_t i = 0; i < base->getNumChildren(); ++i)
        EXPECT_TRUE(base->getChild(i)->isStaticType());
}

TEST_F(TypeManagerTest, TheSortedTypeListHashesItsNames)
{
    struct Case
    {
        std::vector<const char*> names;
        std::uint32_t hash;
    };
    for (const Case& c : {Case{{}, 0u}, Case{{"B", "A"}, 0xC5u}, Case{{"Box", "Apple"}, 0x6A9u}})
    {
        TypeManagerTestWorld fresh(false);
        TypeManager& m = fresh.manager;
        for (const char* name : c.names)
            m.createTypeObject(typebase::GenericType::getStaticObjectClass()->getClassId(), DynamicString(name),
                               fresh.root, false);
        m.finalizeTypeList();
        EXPECT_TRUE(m.isTypeListSorted());
        EXPECT_EQ(c.hash, m.getTypeListHash());
        EXPECT_EQ(nullptr, m.getTypeByIndex(-1));
        EXPECT_EQ(nullptr, m.getTypeByIndex(static_cast<std::int32_t>(c.names.size())));
        if (!c.names.empty())
        {
            EXPECT_EQ(0, m.getTypeByIndex(0)->getTypeListIndex());
            EXPECT_EQ(DynamicString(c.names[1]), m.getTypeByIndex(0)->getName());
            // A rename unsorts the list.
            m.getTypeByIndex(0)->setNameValue(DynamicString("Zed"));
            EXPECT_FALSE(m.isTypeListSorted());
        }
    }
}

TEST_F(TypeManagerTest, ModificationAndTheStaticTablesAreFoundThroughTheManager)
{
    TypeBase* base = staticInstanceType();
    TypeBase* crate = type("Crate", base);
    TypeBase* small = type("Small", crate);
    EXPECT_FALSE(manager.isAnyTypeModified(nullptr));
    small->setModificationState(1);
    EXPECT_TRUE(manager.isAnyTypeModified(nullptr));
    EXPECT_TRUE(manager.isAnyTypeModified(crate));
    EXPECT_FALSE(manager.isAnyTypeModified(manager.getStaticDefaultType(ComponentBase::getStaticObjectClass()->getClassId())));

    manager.setVisualizerType(objectbase::makeClassId("tNIn"), crate->getUnifiedHandle());
    EXPECT_EQ(crate->getUnifiedHandle(), manager.findDebugVisualizerType(objectbase::makeClassId("tNIn")));
    EXPECT_EQ(handle::UH_NONE, manager.findDebugVisualizerType(objectbase::makeClassId("none")));

    manager.pushTypeScript(DynamicString("crates.qzt"));
    TypeBase* modified = manager.modifyStaticType(DynamicString("InstanceBase"));
    EXPECT_EQ(base, modified);
    EXPECT_NE(0u, base->getTypeFlags() & TypeBase::TYPE_MODIFIED_BY_SCRIPT);
    EXPECT_EQ(DynamicString("crates.qzt"), base->getTypeScript());
    manager.popTypeScript();
    manager.popTypeScript();
    EXPECT_EQ(DynamicString("default"), manager.getCurrentTypeScript());
}

TEST_F(TypeManagerTest, DeletingAllTypesEmptiesTheTreeAndTheTables)
{
    type("Crate", staticInstanceType());
    manager.setTypeComponentDependencyChecking(true);
    manager.deleteAllTypes();
    EXPECT_TRUE(manager.getTypeComponentDependencyChecking());
    EXPECT_EQ(0, types.root->getNumChildren());
    EXPECT_EQ(0u, manager.getTypeList().size());
    EXPECT_EQ(nullptr, staticInstanceType());
    EXPECT_EQ(nullptr, manager.findTypeByName(DynamicString("ComponentBase")));
}

TEST_F(TypeManagerTest, WritingTheRootStoresTheComponentBranchFirst)
{
    TypeManagerTestWorld fresh(false);
    for (const char* name : {"First", "Second", "Component"})
        fresh.manager.createTypeObject(typebase::GenericType::getStaticObjectClass()->getClassId(),
                                       DynamicString(name), fresh.root, false);
    streambase::ObjectOutputStream out(streambase::NAMING_BY_NAME, nullptr);
    fresh.root->write(out);
    EXPECT_EQ(DynamicString("Component"), fresh.root->getChild(0)->getName());
    EXPECT_EQ(DynamicString("Second"), fresh.root->getChild(1)->getName());
    EXPECT_EQ(DynamicString("First"), fresh.root->getChild(2)->getName());
}

} // namespace
} // namespace qz::engine::base::test
