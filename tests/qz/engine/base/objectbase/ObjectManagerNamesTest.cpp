#include "qz/engine/base/objectbase/ObjectManager.h"

#include "ManagedTestClasses.h"

#include "qz/engine/base/InstanceBase.h"
#include "qz/engine/base/objectbase/ClassFlags.h"
#include "qz/engine/base/objectbase/ClassId.h"
#include "qz/engine/base/objectbase/IDummyObjectFactory.h"
#include "qz/engine/base/objectbase/ObjectClass.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace qz::engine::base::objectbase;
using namespace qz::engine::base::objectbase::test;
using qz::container::Vector;
using qz::engine::base::GUID;
using qz::engine::base::handle::UH;
using qz::engine::base::handle::UH_NONE;
using qz::engine::base::treebase::IEditableObjectTreeNode;
using qz::engine::base::treebase::IObjectTreeNode;
using qz::string::DynamicString;

/// What a node's setName does: the manager keeps the index and stores the name.
void rename(ObjectManager& manager, IObject* object, const char* name)
{
    ManagedNode* node = asNode(object);
    manager.renameObject(node, node->getUnifiedHandle(), node->getName(), DynamicString(name));
}

std::vector<std::string> namesOf(const Vector<IEditableObjectTreeNode*>& objects)
{
    std::vector<std::string> names;
    for (IEditableObjectTreeNode* object : objects)
        names.emplace_back(object->getName().getChars());
    return names;
}

TEST(ObjectNamesTest, SameNameOfTwoClassesIsToldApartByClass)
{
    ManagerTree tree;
    ObjectManager& scene = tree.scene(0);
    IObject* instance = scene.createObject(instanceId());
    IObject* component = scene.createObject(componentId());
    rename(scene, instance, "lamp");
    rename(scene, component, "lamp");

    EXPECT_EQ(scene.findObjectByName("lamp", ManagedComponent::getStaticObjectClass()), asNode(component));
    EXPECT_EQ(scene.findObjectByName("lamp", ManagedInstance::getStaticObjectClass()), asNode(instance));
    EXPECT_EQ(scene.findObjectByName("lamp"), asNode(instance));
    EXPECT_EQ(scene.findObjectByName("lamp", ManagedType::getStaticObjectClass()), nullptr);
    EXPECT_EQ(scene.findObjectByName(""), nullptr);
    EXPECT_EQ(scene.findObjectByName("unknown"), nullptr);
}

TEST(ObjectNamesTest, RenamingMovesTheHandleBetweenNames)
{
    ManagerTree tree;
    ObjectManager& scene = tree.scene(0);
    IObject* door = scene.createObject(instanceId());
    rename(scene, door, "door");
    rename(scene, door, "gate");

    EXPECT_EQ(scene.findObjectByName("door"), nullptr);
    EXPECT_EQ(scene.getHandlesOfName("door"), nullptr);
    EXPECT_EQ(scene.findObjectByName("gate"), asNode(door));
    EXPECT_EQ(asNode(door)->getName(), "gate");

    // The same name again changes nothing.
    rename(scene, door, "gate");
    ASSERT_NE(scene.getHandlesOfName("gate"), nullptr);
    EXPECT_EQ(scene.getHandlesOfName("gate")->size(), 1u);

    // The empty name is never a key.
    rename(scene, door, "");
    EXPECT_EQ(scene.getNameIndexSize(), 0u);
    EXPECT_TRUE(asNode(door)->getName().isEmpty());
}

TEST(ObjectNamesTest, DeletedObjectStaysListedButIsNotFound)
{
    ManagerTree tree;
    ObjectManager& scene = tree.scene(0);
    IObject* first = scene.createObject(instanceId());
    IObject* second = scene.createObject(instanceId());
    rename(scene, first, "crate");
    rename(scene, second, "crate");
    const UH firstUH = asNode(first)->getUnifiedHandle();

    scene.deleteObject(first);

    ASSERT_NE(scene.getHandlesOfName("crate"), nullptr);
    EXPECT_EQ(scene.getHandlesOfName("crate")->size(), 2u);
    EXPECT_EQ((*scene.getHandlesOfName("crate"))[0], firstUH);
    EXPECT_EQ(scene.findObjectByName("crate"), asNode(second));
    scene.deleteObject(second);
    EXPECT_EQ(scene.findObjectByName("crate"), nullptr);
}

TEST(ObjectNamesTest, OneIndexForTheTreeButEachManagerFindsOnlyWhatItHolds)
{
    ManagerTree tree(2);
    IObject* lever = tree.scene(0).createObject(instanceId());
    IObject* hub = tree.state->createObject(typeId());
    rename(tree.scene(0), lever, "lever");
    rename(*tree.state, hub, "hub");

    // The index lives in the application's manager.
    EXPECT_EQ(tree.application->getNameIndexSize(), 2u);
    EXPECT_EQ(tree.state->getHandlesOfName("lever"), tree.application->getHandlesOfName("lever"));

    EXPECT_EQ(tree.scene(0).findObjectByName("lever"), asNode(lever));
    EXPECT_EQ(tree.state->findObjectByName("lever"), nullptr);
    // The second scene gives out the same handle to its own first object, which does not
    // bear the name.
    IObject* other = tree.scene(1).createObject(instanceId());
    ASSERT_EQ(asNode(other)->getUnifiedHandle(), asNode(lever)->getUnifiedHandle());
    EXPECT_EQ(tree.scene(1).findObjectByName("lever"), nullptr);

    for (ObjectManager* manager : {tree.state.get(), &tree.scene(0), &tree.scene(1)})
        EXPECT_EQ(manager->findObjectByName("hub"), asNode(hub));
    EXPECT_EQ(tree.application->findObjectByName("hub"), nullptr);
    EXPECT_TRUE(tree.scene(1).verifyObjectsByNameContainerIntegrity());
}

TEST(ObjectNamesTest, SuffixSearchMatchesWholeEndingsOnly)
{
    ManagerTree tree;
    ObjectManager& scene = tree.scene(0);
    IObject* type = tree.state->createObject(typeId());
    rename(*tree.state, type, "big_door");
    for (const char* name : {"left_door", "_door", "door", "door_", "", "right_door"})
        rename(scene, scene.createObject(instanceId()), name);

    Vector<IEditableObjectTreeNode*> found;
    EXPECT_TRUE(scene.findObjectsByNameSuffix("_door", found));
    // Kind order (the state's type first), then slot order.
    EXPECT_EQ(namesOf(found), (std::vector<std::string>{"big_door", "left_door", "_door", "right_door"}));

    // Only the manager's own tables: the state does not see the scene's objects.
    Vector<IEditableObjectTreeNode*> fromState;
    EXPECT_TRUE(tree.state->findObjectsByNameSuffix("_door", fromState));
    EXPECT_EQ(namesOf(fromState), (std::vector<std::string>{"big_door"}));

    Vector<IEditableObjectTreeNode*> none;
    EXPECT_FALSE(scene.findObjectsByNameSuffix("", none));
    EXPECT_FALSE(scene.findObjectsByNameSuffix("window", none));
    EXPECT_FALSE(scene.findObjectsByNameSuffix("xleft_door", none));
    EXPECT_TRUE(none.empty());
}

TEST(ObjectNamesTest, IntegrityCheckFindsAnObjectTheIndexDoesNotName)
{
    ManagerTree tree;
    ObjectManager& scene = tree.scene(0);
    IObject* named = scene.createObject(instanceId());
    rename(scene, named, "switch");
    EXPECT_TRUE(tree.application->verifyObjectsByNameContainerIntegrity());

    // A name stored behind the manager's back is missing from the index.
    asNode(scene.createObject(instanceId()))->storeName("bypassed");
    EXPECT_FALSE(scene.verifyObjectsByNameContainerIntegrity());
}

TEST(ObjectNamesGUIDChangeTest, GUIDChangeRekeysEveryMirrorAndKeepsTheHandle)
{
    ManagerTree tree(2);
    IObject* type = tree.state->createObject(typeId());
    ManagedNode* node = asNode(type);
    const UH uh = node->getUnifiedHandle();
    const GUID oldGUID = node->getGUID();
    GUID newGUID = GUID::fromName("relocated", 1);
    ASSERT_NE(newGUID.getByte(9), oldGUID.getByte(9));

    // Started from the application: every leaf climbs to the root. The node passes its
    // own GUID, which changes on the way.
    EXPECT_TRUE(tree.application->updateObjectGUID(node, node->getGUID(), newGUID));

    EXPECT_EQ(node->getGUID(), newGUID);
    // An assigned GUID sets HasGUID.
    EXPECT_FALSE(node->lastGUIDGenerated);
    EXPECT_EQ(node->getUnifiedHandle(), uh);
    for (ObjectManager* manager : {tree.state.get(), &tree.scene(0), &tree.scene(1)})
    {
        EXPECT_EQ(manager->getObjectByGUID(newGUID), node);
        EXPECT_EQ(manager->getObjectByGUID(oldGUID), nullptr);
        EXPECT_EQ(manager->getObjectByUH(uh), node);
        EXPECT_EQ(manager->getGUIDAt(2, qz::engine::base::handle::getSlot(uh)), newGUID);
    }
    // Not registered under the old GUID any more.
    EXPECT_FALSE(tree.state->updateObjectGUID(node, oldGUID, GUID::fromName("again", 2)));
}

TEST(ObjectNamesGUIDChangeTest, GUIDChangeFromTheObjectsOwnManager)
{
    ManagerTree tree(2);
    IObject* type = tree.state->createObject(typeId());
    ManagedNode* node = asNode(type);
    const GUID newGUID = GUID::fromName("moved", 2);

    tree.state->changeObjectGUID(node, newGUID);

    for (ObjectManager* manager : {tree.state.get(), &tree.scene(0), &tree.scene(1)})
        EXPECT_EQ(manager->getObjectByGUID(newGUID), node);
    // The same GUID again changes nothing.
    tree.state->changeObjectGUID(node, newGUID);
    EXPECT_EQ(node->getGUID(), newGUID);
}

TEST(ObjectNamesGUIDChangeTest, GUIDOfAnotherObjectIsNotTaken)
{
    ManagerTree tree;
    ObjectManager& scene = tree.scene(0);
    IObject* first = scene.createObject(instanceId());
    IObject* second = scene.createObject(instanceId());
    const GUID firstGUID = asNode(first)->getGUID();
    const GUID secondGUID = asNode(second)->getGUID();

    EXPECT_TRUE(scene.updateObjectGUID(asNode(first), firstGUID, secondGUID));

    EXPECT_EQ(asNode(first)->getGUID(), firstGUID);
    EXPECT_EQ(scene.getObjectByGUID(firstGUID), asNode(first));
    EXPECT_EQ(scene.getObjectByGUID(secondGUID), asNode(second));
}

/// Makes placeholders of the application's module class for name GUIDs (byte 13 'D').
class NameGUIDPlaceholders : public IDummyObjectFactory
{
public:
    explicit NameGUIDPlaceholders(ObjectManager& manager) : m_manager(manager) {}

    IEditableObjectTreeNode* createDummy(const GUID& guid) override
    {
        ++asked;
        if (guid.getByte(13) != GUID::ORIGIN_NAME)
            return nullptr;
        if (IEditableObjectTreeNode* existing = m_manager.getObjectByGUID(guid))
            return existing;
        ManagedNode* placeholder = asNode(m_manager.createObject(moduleId()));
        m_manager.changeObjectGUID(placeholder, guid);
        return placeholder;
    }

    int asked = 0;

private:
    ObjectManager& m_manager;
};

class Refusing : public IDummyObjectFactory
{
public:
    IEditableObjectTreeNode* createDummy(const GUID&) override
    {
        ++asked;
        return nullptr;
    }
    int asked = 0;
};

TEST(ObjectNamesPlaceholderTest, MissingGUIDResolvesThroughTheFactoriesUpToTheRoot)
{
    ManagerTree tree;
    NameGUIDPlaceholders resources(*tree.application);
    Refusing sceneFactory;
    tree.application->addDummyObjectFactory(&resources);
    tree.scene(0).addDummyObjectFactory(&sceneFactory);

    const GUID resourceGUID = GUID::fromName("textures/wall", 1);
    IEditableObjectTreeNode* placeholder = tree.scene(0).resolveDummyObject(resourceGUID);
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->getGUID(), resourceGUID);
    EXPECT_EQ(tree.scene(0).getObjectByGUID(resourceGUID), placeholder);
    EXPECT_EQ(tree.scene(0).resolveDummyObject(resourceGUID), placeholder);
    EXPECT_EQ(sceneFactory.asked, 2);

    // A run-time GUID is nobody's to stand in for.
    GUID runTime = resourceGUID;
    runTime.setByte(13, GUID::ORIGIN_RUN_TIME);
    EXPECT_EQ(tree.scene(0).resolveDummyObject(runTime), nullptr);
}

TEST(ObjectNamesPlaceholderTest, FactoryIsListedOnce)
{
    ManagerTree tree(0);
    Refusing first;
    Refusing second;
    tree.state->addDummyObjectFactory(&first);
    tree.state->addDummyObjectFactory(&second);
    tree.state->addDummyObjectFactory(&first);
    ASSERT_EQ(tree.state->getDummyObjectFactories().size(), 2u);

    tree.state->removeDummyObjectFactory(&first);
    ASSERT_EQ(tree.state->getDummyObjectFactories().size(), 1u);
    EXPECT_EQ(tree.state->getDummyObjectFactories()[0], &second);
}

TEST(ObjectNamesReservationTest, ReservedHandleIsTakenByTheNextObjectHereAndBelow)
{
    ManagerTree tree;
    ObjectManager& scene = tree.scene(0);
    const UH reserved((3u << 29) | (5u << 19) | 7u); // kind 3, generation 5, slot 7
    const GUID reservedGUID = GUID::fromName("reserved", 3);

    tree.state->reserveUH(reserved, reservedGUID);
    for (ObjectManager* manager : {tree.state.get(), &scene})
    {
        EXPECT_EQ(manager->getReservedUHs().size(), 1u);
        // A reserved slot holds no object.
        EXPECT_EQ(manager->getObjectByUH(reserved), nullptr);
        EXPECT_EQ(manager->getObjectByGUID(reservedGUID), nullptr);
        EXPECT_EQ(manager->getObjectAt(3, 7), nullptr);
    }

    IObject* instance = scene.createObject(instanceId());
    EXPECT_EQ(asNode(instance)->getUnifiedHandle(), reserved);
    EXPECT_EQ(scene.getObjectByUH(reserved), asNode(instance));
    EXPECT_TRUE(scene.getReservedUHs().empty());
    EXPECT_EQ(tree.state->getReservedUHs().size(), 1u);

    // The next object gets an ordinary slot: the one after the reserved slot, as the
    // slots the reservation skipped were never freed.
    IObject* next = scene.createObject(instanceId());
    EXPECT_EQ(asNode(next)->getUnifiedHandle(), UH(0x60080000u | 8u));
}

TEST(ObjectNamesReservationTest, ReleaseFreesTheSlotAndKillsTheHandle)
{
    ManagerTree tree;
    ObjectManager& scene = tree.scene(0);
    const UH reserved(0x60080000u | 3u);
    IObject* occupant = scene.createObject(instanceId());
    const UH taken = asNode(occupant)->getUnifiedHandle();

    scene.reserveUH(taken, GUID::fromName("taken", 3));
    EXPECT_TRUE(scene.getReservedUHs().empty());
    scene.reserveUH(reserved, GUID::fromName("free", 3));
    ASSERT_EQ(scene.getReservedUHs().size(), 1u);
    EXPECT_EQ(scene.getTable(3).getSlots().getSlotCount(), 4u);

    scene.releaseReservedUHs();

    EXPECT_TRUE(scene.getReservedUHs().empty());
    EXPECT_FALSE(scene.getTable(3).getSlots().isOccupied(3));
    EXPECT_EQ(scene.getTable(3).getIndexSize(), 1u);
    EXPECT_FALSE(scene.isUHValidInContext(reserved));
    EXPECT_EQ(scene.getObjectByUH(taken), asNode(occupant));
}

TEST(ObjectNamesReservationTest, ReservationOfAnotherKindOrGUIDIsNotMisused)
{
    ManagerTree tree;
    ObjectManager& scene = tree.scene(0);
    IObject* first = scene.createObject(instanceId());
    // The GUID of a registered object would lose its index key.
    scene.reserveUH(UH(0x60080000u | 9u), asNode(first)->getGUID());
    EXPECT_TRUE(scene.getReservedUHs().empty());

    // A kind-2 reservation waits for a kind-2 object; a kind-3 object goes past it.
    const UH stateKind(0x40080000u | 6u);
    scene.reserveUH(stateKind, GUID::fromName("typeslot", 2));
    IObject* second = scene.createObject(instanceId());
    EXPECT_EQ(qz::engine::base::handle::getKind(asNode(second)->getUnifiedHandle()), 3u);
    EXPECT_EQ(scene.getTable(3).getSlots().getUsedCount(), 2u);
    ASSERT_EQ(scene.getReservedUHs().size(), 1u);
    EXPECT_EQ(scene.getReservedUHs()[0], stateKind);
    scene.releaseReservedUHs();
    EXPECT_EQ(scene.getTable(2).getSlots().getUsedCount(), 0u);
}

TEST(ObjectNamesReservationTest, GUIDChangeOntoAReservedGUIDDropsTheReservation)
{
    ManagerTree tree;
    ObjectManager& scene = tree.scene(0);
    const UH reserved(0x60080000u | 4u);
    const GUID reservedGUID = GUID::fromName("spawned", 3);
    IObject* instance = scene.createObject(instanceId());
    scene.reserveUH(reserved, reservedGUID);

    EXPECT_TRUE(scene.updateObjectGUID(asNode(instance), asNode(instance)->getGUID(), reservedGUID));

    EXPECT_EQ(scene.getObjectByGUID(reservedGUID), asNode(instance));
    EXPECT_FALSE(scene.getTable(3).getSlots().isOccupied(4));
    // The stale reservation is dropped, and the next object takes an ordinary slot.
    IObject* next = scene.createObject(instanceId());
    EXPECT_NE(asNode(next)->getUnifiedHandle(), reserved);
    EXPECT_TRUE(scene.getReservedUHs().empty());
    scene.releaseReservedUHs();
    EXPECT_EQ(scene.getObjectByUH(asNode(next)->getUnifiedHandle()), asNode(next));
}

/// An instance placed by hand, as a loader places the instances it reads.
class PlacedInstance : public qz::engine::base::InstanceBase
{
public:
    explicit PlacedInstance(const char* guidName, std::uint32_t flags = 0)
    {
        storeGUID(GUID::fromName(guidName, 3), true);
        setFlags(getFlags() | flags);
    }
};

TEST(ObjectNamesReservationTest, AnInstanceThatIsNeverSavedTakesNoReservation)
{
    ManagerTree tree;
    ObjectManager& scene = tree.scene(0);
    const UH reserved(0x60080000u | 6u);
    scene.reserveUH(reserved, GUID::fromName("saved", 3));

    PlacedInstance unsaved("unsaved", CLASS_FLAG_NO_SAVE);
    const UH unsavedUH = scene.addObjectToList(3, &unsaved);
    EXPECT_NE(unsavedUH, reserved);
    EXPECT_NE(unsavedUH, UH_NONE);
    EXPECT_EQ(scene.getReservedUHs().size(), 1u);

    PlacedInstance saved("saved");
    EXPECT_EQ(scene.addObjectToList(3, &saved), reserved);
    EXPECT_EQ(scene.getObjectByUH(reserved), &saved);
    EXPECT_TRUE(scene.getReservedUHs().empty());

    scene.removeObjectFromList(3, qz::engine::base::handle::getSlot(reserved), reserved);
    scene.removeObjectFromList(3, qz::engine::base::handle::getSlot(unsavedUH), unsavedUH);
}

} // namespace
