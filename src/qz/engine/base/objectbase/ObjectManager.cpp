#include "qz/engine/base/objectbase/ObjectManager.h"

#include "qz/engine/base/GUIDGenerator.h"
#include "qz/engine/base/InstanceBase.h"
#include "qz/engine/base/objectbase/ClassFlags.h"
#include "qz/engine/base/objectbase/IDummyObjectFactory.h"
#include "qz/engine/base/objectbase/IGUIDResolver.h"
#include "qz/engine/base/objectbase/IObjectFactory.h"
#include "qz/engine/base/objectbase/ObjectClass.h"
#include "qz/engine/base/treebase/IEditableObjectTreeNode.h"

namespace qz::engine::base::objectbase {

using handle::ObjectTable;
using handle::UH;
using handle::UH_NONE;
using treebase::IEditableObjectTreeNode;

namespace {

/// The number of the last object created in this process, whichever manager made it.
std::uint32_t s_creationCounter = 0;

IObject* const reservationMarker = reinterpret_cast<IObject*>(ObjectManager::RESERVATION_MARKER);

const ObjectTable emptyTable;

/// Byte 9 of a GUID as a table number: the tables of kinds 4 and above do not exist.
std::uint32_t tableOfGUIDKind(const GUID& guid)
{
    const std::uint32_t kind = guid.getByte(9);
    return kind < ObjectManager::KIND_COUNT ? kind : 0;
}

} // namespace

ObjectManager::ObjectManager(ObjectManager* parent, handle::UHTables* handleTable,
                             const handle::LevelOfKindTable* levelOfKind, GUIDGenerator* guidGenerator,
                             qz::sys::ILogger* logger)
    : m_handleTable(handleTable), m_levelOfKind(levelOfKind), m_guidGenerator(guidGenerator), m_logger(logger),
      m_parent(parent)
{
    if (m_parent == nullptr)
        return;
    m_parent->m_children.pushBack(this);
    for (std::uint32_t kind = 0; kind < KIND_COUNT; ++kind)
        m_tables[kind] = m_parent->m_tables[kind];
    m_registeredCount = m_parent->m_registeredCount;
}

ObjectManager::~ObjectManager()
{
    // First of all: what scripts hold reads this manager as gone from here on.
    m_link->manager = nullptr;
    if (m_started)
        stop();
    else if (m_parent != nullptr)
        m_parent->m_children.remove(this);
    m_parent = nullptr;
    // A child left behind must not forward to, or read the name index of, a freed parent.
    for (ObjectManager* child : m_children)
        child->m_parent = nullptr;
    for (auto& entry : m_factories)
    {
        if (entry.second.owned)
            delete entry.second.factory;
    }
}

void ObjectManager::start()
{
    m_started = true;
    for (auto& entry : m_factories)
        entry.second.factory->onManagerStart();
}

void ObjectManager::stop()
{
    m_started = false;
    for (auto& entry : m_factories)
        entry.second.factory->onManagerStop();
    if (m_parent != nullptr)
    {
        m_parent->m_children.remove(this);
        m_parent = nullptr;
    }
}

void ObjectManager::registerFactory(IObjectFactory* factory)
{
    enterFactory(factory, false);
}

void ObjectManager::adoptFactory(IObjectFactory* factory)
{
    enterFactory(factory, true);
}

void ObjectManager::enterFactory(IObjectFactory* factory, bool owned)
{
    if (factory == nullptr)
        return;
    FactoryEntry& entry = m_factories[factory->getClassId()];
    if (entry.owned && entry.factory != factory)
        delete entry.factory;
    entry.factory = factory;
    entry.owned = owned;
}

IObjectFactory* ObjectManager::getFactory(std::uint32_t classId) const
{
    const auto found = m_factories.find(classId);
    return found == m_factories.end() ? nullptr : found->second.factory;
}

IObject* ObjectManager::createObject(std::uint32_t classId)
{
    IObjectFactory* factory = getFactory(classId);
    if (factory == nullptr)
        return nullptr;
    // Only the manager of the kind's level may make it: an object made anywhere else could
    // never be deleted (deletions climb to that level), so the factory is not even run.
    const std::uint32_t kind = factory->getKind();
    if (kind >= KIND_COUNT || (*m_levelOfKind)[kind] != getLevel())
        return nullptr;
    IObject* object = factory->create();
    if (object == nullptr)
        return nullptr;
    auto* node = dynamic_cast<IEditableObjectTreeNode*>(object);
    if (node == nullptr)
        return object;

    s_creationCounter = (s_creationCounter + 1) % CREATION_COUNTER_MODULUS;
    node->storeGUID(m_guidGenerator->generate(s_creationCounter, kind), true);
    const UH uh = addObjectToList(kind, node);
    if (uh == UH_NONE)
    {
        factory->destroy(object);
        return nullptr;
    }
    node->setUH(uh);
    ++m_createdCount;
    return object;
}

void ObjectManager::deleteObject(IObject* object)
{
    deleteReachable(object);
}

bool ObjectManager::deleteReachable(IObject* object)
{
    if (object == nullptr)
        return false;
    const ObjectClass* objectClass = object->getObjectClass();
    const std::uint32_t classId = objectClass->getClassId();
    const std::int32_t classKind = objectClass->getKind();
    const int levelOfKind = classKind >= 0 && classKind < static_cast<std::int32_t>(KIND_COUNT)
                                ? (*m_levelOfKind)[static_cast<std::uint32_t>(classKind)]
                                : -1;
    // The request climbs to the manager of the object's level. Once a manager above has
    // deleted the object it is gone: nothing here may touch it again.
    if ((levelOfKind == 0 || levelOfKind == 1) && levelOfKind != getLevel() && m_parent != nullptr &&
        m_parent->deleteReachable(object))
        return true;

    IObjectFactory* factory = getFactory(classId);
    if (factory == nullptr)
        return false;
    auto* node = dynamic_cast<IEditableObjectTreeNode*>(object);
    const UH uh = node != nullptr ? node->getUnifiedHandle() : UH_NONE;
    // A handle that does not name this very object here (an object of a sibling scene
    // whose factory this manager also has) would free another object's slot.
    if (uh != UH_NONE && getObjectByUH(uh) != node)
        return false;

    factory->destroy(object);
    if (uh != UH_NONE)
        removeObjectFromList(handle::getKind(uh), handle::getSlot(uh), uh);
    --m_createdCount;
    return true;
}

void ObjectManager::deleteObjectByUH(UH uh)
{
    if (IEditableObjectTreeNode* object = getObjectByUH(uh))
        deleteObject(object);
}

UH ObjectManager::addObjectToList(std::uint32_t kind, IEditableObjectTreeNode* object)
{
    if (kind >= KIND_COUNT || object == nullptr)
        return UH_NONE;
    ++m_registeredCount;
    const GUID guid = object->getGUID();
    ObjectTable& table = m_tables[kind];

    UH uh = UH_NONE;
    // The most recent reservation is taken, but only by an object of its kind: placed in
    // another kind's table it would free an unrelated slot there. One whose slot no longer
    // holds the marker (its GUID was taken over) is dropped. An instance that is never
    // saved takes none: the reserved handle and GUID belong to a saved object still to come.
    const auto* instance = dynamic_cast<const InstanceBase*>(object);
    const bool takesReservation = instance == nullptr || (instance->getFlags() & CLASS_FLAG_NO_SAVE) == 0;
    while (takesReservation && !m_reservedUHs.empty() && handle::getKind(m_reservedUHs.back()) == kind)
    {
        const UH reserved = m_reservedUHs.back();
        m_reservedUHs.popBack();
        const std::uint32_t slot = handle::getSlot(reserved);
        if (reserved == UH_NONE || !holdsReservation(kind, slot))
            continue;
        table.removeSlot(slot);
        table.placeAt(guid, object, slot);
        uh = reserved;
        break;
    }

    if (uh == UH_NONE)
    {
        if (table.getSlots().getUsedCount() >= MAX_OBJECTS_PER_KIND)
            return UH_NONE;
        const std::uint32_t slot = table.add(guid, object);
        uh = m_handleTable->allocate(kind, slot);
        if (uh == UH_NONE)
        {
            // Only a slot beyond the handle's 19 bits gets no handle; it must not stay.
            table.removeSlot(slot);
            return UH_NONE;
        }
    }

    for (std::uint32_t i = 0; i < m_children.size(); ++i)
        m_children[i]->addObjectToList(kind, object);
    return uh;
}

void ObjectManager::removeObjectFromList(std::uint32_t kind, std::uint32_t slot, UH uh)
{
    if (kind >= KIND_COUNT)
        return;
    --m_registeredCount;
    if (uh != UH_NONE)
        m_handleTable->release(uh);
    m_tables[kind].removeSlot(slot);
    for (std::uint32_t i = 0; i < m_children.size(); ++i)
        m_children[i]->removeObjectFromList(kind, slot, uh);
}

IEditableObjectTreeNode* ObjectManager::getObjectByUH(UH uh) const
{
    if (!isUHValidInContext(uh))
        return nullptr;
    return objectOf(handle::getKind(uh), handle::getSlot(uh));
}

bool ObjectManager::isUHValidInContext(UH uh) const
{
    return m_handleTable->isUHValidInContext(uh);
}

IEditableObjectTreeNode* ObjectManager::getObjectByGUID(const GUID& guid) const
{
    if (guid == GUID_NONE || guid.getByte(10) == 0)
        return nullptr;
    const std::uint32_t first = tableOfGUIDKind(guid);
    std::uint32_t slot = m_tables[first].findByGUID(guid);
    if (slot != ObjectTable::NO_SLOT)
        return objectOf(first, slot);
    for (std::uint32_t kind = 0; kind < KIND_COUNT; ++kind)
    {
        if (kind == first)
            continue;
        slot = m_tables[kind].findByGUID(guid);
        if (slot != ObjectTable::NO_SLOT)
            return objectOf(kind, slot);
    }
    return nullptr;
}

IEditableObjectTreeNode* ObjectManager::findObjectByGUIDInChildren(const GUID& guid) const
{
    if (IEditableObjectTreeNode* object = getObjectByGUID(guid))
        return object;
    for (const ObjectManager* child : m_children)
    {
        if (IEditableObjectTreeNode* object = child->getObjectByGUID(guid))
            return object;
    }
    return nullptr;
}

IEditableObjectTreeNode* ObjectManager::findObjectByGUIDInDescendants(const GUID& guid) const
{
    for (const ObjectManager* child : m_children)
    {
        if (IEditableObjectTreeNode* object = child->getObjectByGUID(guid))
            return object;
        if (IEditableObjectTreeNode* object = child->findObjectByGUIDInDescendants(guid))
            return object;
    }
    return nullptr;
}

void ObjectManager::addGUIDResolver(IGUIDResolver* resolver)
{
    if (resolver == nullptr)
        return;
    for (IGUIDResolver* listed : m_guidResolvers)
    {
        if (listed == resolver)
            return;
    }
    m_guidResolvers.pushBack(resolver);
}

void ObjectManager::removeGUIDResolver(IGUIDResolver* resolver)
{
    m_guidResolvers.remove(resolver);
}

IEditableObjectTreeNode* ObjectManager::findObjectByGUIDThroughResolvers(const GUID& guid) const
{
    if (guid == GUID_NONE)
        return nullptr;
    for (const ObjectManager* manager = this; manager != nullptr; manager = manager->m_parent)
    {
        for (IGUIDResolver* resolver : manager->m_guidResolvers)
        {
            if (IEditableObjectTreeNode* object = resolver->resolveGUID(guid))
                return object;
        }
    }
    return nullptr;
}

std::uint32_t ObjectManager::begin(std::uint32_t kind) const
{
    return getTable(kind).getSlots().begin();
}

std::uint32_t ObjectManager::next(std::uint32_t kind, std::uint32_t position) const
{
    return getTable(kind).getSlots().next(position);
}

std::uint32_t ObjectManager::end(std::uint32_t kind) const
{
    return getTable(kind).getSlots().end();
}

const GUID& ObjectManager::getGUIDAt(std::uint32_t kind, std::uint32_t position) const
{
    return getTable(kind).getSlots().getEntry(position).guid;
}

IEditableObjectTreeNode* ObjectManager::getObjectAt(std::uint32_t kind, std::uint32_t position) const
{
    return kind < KIND_COUNT ? objectOf(kind, position) : nullptr;
}

int ObjectManager::getLevel() const
{
    return m_handleTable->getLevel();
}

ObjectManager* ObjectManager::findChildOwnedBy(UH owner) const
{
    if (owner == handle::UH_NONE)
        return nullptr;
    for (std::uint32_t i = 0; i < m_children.size(); ++i)
    {
        if (m_children[i]->getOwnerUH() == owner)
            return m_children[i];
    }
    return nullptr;
}

int ObjectManager::getLevelOfUH(UH uh) const
{
    return (*m_levelOfKind)[handle::getKind(uh)];
}

void ObjectManager::reserveUHCapacity(std::uint32_t kind, std::uint32_t n)
{
    m_handleTable->reserve(kind, n);
}

const ObjectTable& ObjectManager::getTable(std::uint32_t kind) const
{
    return kind < KIND_COUNT ? m_tables[kind] : emptyTable;
}

std::uint32_t ObjectManager::getCreationCounter()
{
    return s_creationCounter;
}

IEditableObjectTreeNode* ObjectManager::objectOf(std::uint32_t kind, std::uint32_t slot) const
{
    IObject* object = m_tables[kind].getObject(slot);
    // Only tree nodes are registered (addObjectToList takes nothing else).
    return object == reservationMarker ? nullptr : static_cast<IEditableObjectTreeNode*>(object);
}

bool ObjectManager::holdsReservation(std::uint32_t kind, std::uint32_t slot) const
{
    return m_tables[kind].getSlots().isOccupied(slot) && m_tables[kind].getObject(slot) == reservationMarker;
}

// Names

const ObjectManager& ObjectManager::getRoot() const
{
    const ObjectManager* manager = this;
    while (manager->m_parent != nullptr)
        manager = manager->m_parent;
    return *manager;
}

ObjectManager& ObjectManager::getRoot()
{
    return const_cast<ObjectManager&>(static_cast<const ObjectManager*>(this)->getRoot());
}

IEditableObjectTreeNode* ObjectManager::findObjectByName(const qz::string::DynamicString& name,
                                                         const ObjectClass* objectClass) const
{
    if (name.isEmpty())
        return nullptr;
    const NameIndex& index = getRoot().m_objectsByName;
    const auto found = index.find(name);
    if (found == index.end())
        return nullptr;
    // The index keeps handles of deleted and renamed objects, and handles given out by
    // other scenes may be valid here too: only an object that bears the name counts.
    for (const UH uh : found->second)
    {
        if (uh == UH_NONE || !isUHValidInContext(uh))
            continue;
        IEditableObjectTreeNode* object = getObjectByUH(uh);
        if (object == nullptr || (objectClass != nullptr && !object->isOfClass(objectClass)))
            continue;
        if (object->getName() == name)
            return object;
    }
    return nullptr;
}

bool ObjectManager::findObjectsByNameSuffix(const qz::string::DynamicString& suffix,
                                            qz::container::Vector<IEditableObjectTreeNode*>& out) const
{
    if (suffix.isEmpty())
        return false;
    const std::string_view tail = suffix.toStringView();
    bool found = false;
    for (std::uint32_t kind = 0; kind < KIND_COUNT; ++kind)
    {
        const handle::SlotArray& slots = m_tables[kind].getSlots();
        for (std::uint32_t slot = slots.begin(); slot != slots.end(); slot = slots.next(slot))
        {
            IEditableObjectTreeNode* object = objectOf(kind, slot);
            if (object != nullptr && object->getName().toStringView().ends_with(tail))
            {
                out.pushBack(object);
                found = true;
            }
        }
    }
    return found;
}

void ObjectManager::renameObject(IEditableObjectTreeNode* object, UH uh, const qz::string::DynamicString& oldName,
                                 const qz::string::DynamicString& newName)
{
    if (oldName == newName)
        return;
    NameIndex& index = getRoot().m_objectsByName;
    if (!oldName.isEmpty())
    {
        const auto found = index.find(oldName);
        if (found != index.end())
        {
            found->second.remove(uh);
            if (found->second.empty())
                index.erase(found);
        }
    }
    if (!newName.isEmpty())
        index[newName].pushBack(uh);
    if (object != nullptr)
        object->storeName(newName);
}

bool ObjectManager::verifyObjectsByNameContainerIntegrity() const
{
    return verifyNamesOf(getRoot());
}

bool ObjectManager::verifyNamesOf(const ObjectManager& manager) const
{
    for (std::uint32_t kind = 0; kind < KIND_COUNT; ++kind)
    {
        const handle::SlotArray& slots = manager.m_tables[kind].getSlots();
        for (std::uint32_t slot = slots.begin(); slot != slots.end(); slot = slots.next(slot))
        {
            IEditableObjectTreeNode* object = manager.objectOf(kind, slot);
            if (object == nullptr || object->getName().isEmpty())
                continue;
            if (manager.findObjectByName(object->getName(), object->getObjectClass()) != object)
                return false;
        }
    }
    for (const ObjectManager* child : manager.m_children)
    {
        if (!verifyNamesOf(*child))
            return false;
    }
    return true;
}

const qz::container::Vector<UH>* ObjectManager::getHandlesOfName(const qz::string::DynamicString& name) const
{
    const NameIndex& index = getRoot().m_objectsByName;
    const auto found = index.find(name);
    return found == index.end() ? nullptr : &found->second;
}

// GUID changes

void ObjectManager::changeObjectGUID(IEditableObjectTreeNode* object, const GUID& newGUID)
{
    if (object == nullptr)
        return;
    if (object->getGUID() == newGUID)
        return;
    updateObjectGUID(object, object->getGUID(), newGUID);
}

bool ObjectManager::updateObjectGUID(IEditableObjectTreeNode* object, GUID oldGUID, GUID newGUID)
{
    if (object == nullptr)
        return false;
    if (getObjectByGUID(oldGUID) == object && getObjectByGUID(newGUID) != nullptr)
        return true;
    // The tables change from the leaves: each leaf climbs to the root and the update runs
    // from the root down, so every mirror changes once.
    if (!m_children.empty())
    {
        bool updated = false;
        for (std::uint32_t i = 0; i < m_children.size(); ++i)
            updated = m_children[i]->updateObjectGUID(object, oldGUID, newGUID) || updated;
        return updated;
    }
    if (getObjectByGUID(oldGUID) != object)
        return false;
    return updateGUIDFromRoot(object, oldGUID, newGUID);
}

bool ObjectManager::updateGUIDFromRoot(IEditableObjectTreeNode* object, const GUID& oldGUID, const GUID& newGUID)
{
    if (m_parent != nullptr)
        m_parent->updateGUIDFromRoot(object, oldGUID, newGUID);
    if (getObjectByGUID(oldGUID) != object)
        return false;

    const std::uint32_t oldKind = tableOfGUIDKind(oldGUID);
    const std::uint32_t newKind = tableOfGUIDKind(newGUID);
    const std::uint32_t firstKind = oldKind == newKind ? oldKind : 0;
    const std::uint32_t lastKind = oldKind == newKind ? oldKind : KIND_COUNT - 1;
    for (std::uint32_t kind = firstKind; kind <= lastKind; ++kind)
    {
        ObjectTable& table = m_tables[kind];
        const std::uint32_t slot = table.findByGUID(oldGUID);
        if (slot == ObjectTable::NO_SLOT)
            continue;
        IEditableObjectTreeNode* noted = objectOf(kind, slot);
        // A reservation made under the new GUID gives way to the object that takes it.
        const std::uint32_t reservedSlot = table.findByGUID(newGUID);
        if (reservedSlot != ObjectTable::NO_SLOT && holdsReservation(kind, reservedSlot))
            table.removeByGUID(newGUID);
        if (table.rekey(oldGUID, newGUID) && noted != nullptr && noted->getGUID() != newGUID)
            noted->storeGUID(newGUID, false);
    }
    return true;
}

// Placeholders

IEditableObjectTreeNode* ObjectManager::resolveDummyObject(const GUID& guid)
{
    for (ObjectManager* manager = this; manager != nullptr; manager = manager->m_parent)
    {
        // By index: a placeholder factory may add or remove factories while it runs.
        for (std::uint32_t i = 0; i < manager->m_dummyObjectFactories.size(); ++i)
        {
            if (IEditableObjectTreeNode* object = manager->m_dummyObjectFactories[i]->createDummy(guid))
                return object;
        }
    }
    return nullptr;
}

void ObjectManager::addDummyObjectFactory(IDummyObjectFactory* factory)
{
    if (factory == nullptr || m_dummyObjectFactories.find(factory) != m_dummyObjectFactories.end())
        return;
    m_dummyObjectFactories.pushBack(factory);
}

void ObjectManager::removeDummyObjectFactory(IDummyObjectFactory* factory)
{
    m_dummyObjectFactories.remove(factory);
}

// Reservations

void ObjectManager::reserveUH(UH uh, const GUID& guid)
{
    if (uh == UH_NONE || (uh.getValue() & UH::DEAD_MARK) != 0)
        return;
    const std::uint32_t kind = handle::getKind(uh);
    const std::uint32_t slot = handle::getSlot(uh);
    ObjectTable& table = m_tables[kind];
    if (table.getSlots().isOccupied(slot))
        return;
    // A GUID that already names a slot would lose that key, and removing either slot
    // later would free the other.
    if (table.findByGUID(guid) != ObjectTable::NO_SLOT)
        return;
    table.placeAt(guid, reservationMarker, slot);
    m_handleTable->placeHandle(uh);
    m_reservedUHs.pushBack(uh);
    for (std::uint32_t i = 0; i < m_children.size(); ++i)
        m_children[i]->reserveUH(uh, guid);
}

void ObjectManager::releaseReservedUHs()
{
    while (!m_reservedUHs.empty())
    {
        const UH uh = m_reservedUHs.back();
        const std::uint32_t kind = handle::getKind(uh);
        const std::uint32_t slot = handle::getSlot(uh);
        if (holdsReservation(kind, slot))
            m_tables[kind].removeSlot(slot);
        m_handleTable->release(uh);
        m_reservedUHs.popBack();
    }
    for (std::uint32_t i = 0; i < m_children.size(); ++i)
        m_children[i]->releaseReservedUHs();
}

IObject* ObjectManager::StreamView::findObjectByGUID(const GUID& guid)
{
    return m_manager.getObjectByGUID(guid);
}

bool ObjectManager::StreamView::makeStandIn(const GUID& guid)
{
    return m_manager.resolveDummyObject(guid) != nullptr;
}

streambase::IStreamObjectManager* ObjectManager::StreamView::getParentManager()
{
    return m_manager.getParent() != nullptr ? m_manager.getParent()->getStreamObjectManager() : nullptr;
}

IObject* ObjectManager::StreamView::findObjectByUH(handle::UH handle)
{
    return m_manager.getObjectByUH(handle);
}

handle::UH ObjectManager::StreamView::getObjectUH(const IObject& object)
{
    const auto* node = dynamic_cast<const treebase::IObjectTreeNode*>(&object);
    return node != nullptr ? node->getUnifiedHandle() : handle::UH_NONE;
}

GUID ObjectManager::StreamView::getObjectGUID(const IObject& object)
{
    const auto* node = dynamic_cast<const treebase::IEditableObjectTreeNode*>(&object);
    return node != nullptr ? node->getGUID() : GUID_NONE;
}

streambase::IStreamObjectManager* ObjectManager::StreamView::getOwnedObjectManager(const IObject& /*object*/)
{
    return nullptr;
}

} // namespace qz::engine::base::objectbase
