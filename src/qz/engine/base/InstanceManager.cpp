#include "qz/engine/base/InstanceManager.h"

#include "qz/engine/base/ComponentBase.h"
#include "qz/engine/base/GUIDGenerator.h"
#include "qz/engine/base/IContextNetSyncer.h"
#include "qz/engine/base/IInstanceNetSyncer.h"
#include "qz/engine/base/InstanceBase.h"
#include "qz/engine/base/InstanceRoot.h"
#include "qz/engine/base/objectbase/ClassFlags.h"
#include "qz/engine/base/objectbase/ObjectClass.h"
#include "qz/engine/base/objectbase/ObjectManager.h"
#include "qz/engine/base/typebase/DummyTypeHolder.h"
#include "qz/engine/base/typebase/TypeBase.h"

#include <atomic>
#include <memory>

namespace qz::engine::base {

namespace {

/// Set once, by the first global or state manager whose script name look-up finds nothing.
std::atomic<bool> nameLookupWarned{false};

constexpr std::uint32_t KEEP_DEPENDENTS = 0x10;

} // namespace

InstanceManager::InstanceManager(InstanceManager* parentManager, objectbase::ObjectManager* objectManager,
                                 GUIDGenerator* guidGenerator, InstanceBase* rootInstance)
    : m_parentManager(parentManager), m_objectManager(objectManager), m_guidGenerator(guidGenerator),
      m_rootInstance(rootInstance)
{
}

InstanceManager::~InstanceManager()
{
    *m_self = nullptr;
}

// ---- Making objects -------------------------------------------------------------------------

InstanceBase* InstanceManager::createNewInstanceOrComponent(InstanceBase* owner, handle::UH type)
{
    if (type == handle::UH_NONE)
        return nullptr;
    typebase::TypeBase* typeObject = typebase::TypeBase::cast(m_objectManager->getObjectByUH(type));
    // A type that only stands in for a missing one makes nothing.
    if (typeObject == nullptr || typeObject->isOfClass(typebase::DummyTypeHolder::getStaticObjectClass()))
        return nullptr;
    if (owner != nullptr)
        return typeObject->createNewComponent(m_objectManager, owner);
    return InstanceBase::cast(dynamic_cast<objectbase::IObject*>(typeObject->createNewInstance(m_objectManager)));
}

InstanceBase* InstanceManager::createNewInstance(InstanceBase* parent, handle::UH type)
{
    InstanceBase* object = createNewInstanceOrComponent(nullptr, type);
    if (object == nullptr)
        return nullptr;
    registerInstance(object);
    if (parent != nullptr)
    {
        if (ComponentBase* component = ComponentBase::cast(parent))
            parent = component->getFinalOwner();
        if (parent != nullptr)
            parent->addChild(object);
    }
    return object;
}

ComponentBase* InstanceManager::createNewComponent(InstanceBase* owner, handle::UH type)
{
    if (owner == nullptr)
        return nullptr;
    InstanceBase* object = createNewInstanceOrComponent(owner, type);
    if (object == nullptr)
        return nullptr;
    ComponentBase* component = ComponentBase::cast(object);
    if (component == nullptr)
    {
        // The type refuses such objects already; one that slips through is not kept.
        deleteInstanceInstantlyWithoutSync(object);
        return nullptr;
    }
    registerInstance(component);
    return component;
}

void InstanceManager::registerInstance(InstanceBase* object)
{
    if (object == nullptr)
        return;
    // Components nest; a list keeps deep chains off the stack.
    qz::container::Vector<InstanceBase*> pending;
    pending.pushBack(object);
    while (!pending.empty())
    {
        InstanceBase* current = pending.back();
        pending.popBack();
        if ((current->getFlags() & objectbase::CLASS_FLAG_HAS_GUID) == 0)
        {
            const GUID guid = m_guidGenerator->generate(current->getUnifiedHandle().getValue(),
                                                        static_cast<std::uint32_t>(current->getObjectClass()->getKind()));
            m_objectManager->changeObjectGUID(current, guid);
        }
        for (std::int32_t i = current->getNumComponents() - 1; i >= 0; --i)
            pending.pushBack(current->getComponent(i));
    }
}

GUID InstanceManager::createGUID(InstanceBase* object)
{
    if (object == nullptr)
        return GUID_NONE;
    return m_guidGenerator->generate(object->getUnifiedHandle().getValue(),
                                     static_cast<std::uint32_t>(object->getObjectClass()->getKind()));
}

// ---- Look-ups -------------------------------------------------------------------------------

InstanceBase* InstanceManager::getInstanceByUH(handle::UH uh) const
{
    if (uh == handle::UH_NONE)
        return nullptr;
    return InstanceBase::cast(m_objectManager->getObjectByUH(uh));
}

InstanceBase* InstanceManager::findInstanceByName(const qz::string::DynamicString& name) const
{
    return InstanceBase::cast(m_objectManager->findObjectByName(name, InstanceBase::getStaticObjectClass()));
}

InstanceBase* InstanceManager::findInstanceByGUID(const GUID& guid) const
{
    return InstanceBase::cast(m_objectManager->getObjectByGUID(guid));
}

bool InstanceManager::hasLocalMaster(handle::UH uh) const
{
    const InstanceBase* instance = getInstanceByUH(uh);
    return instance != nullptr && instance->getNetSyncer()->hasLocalMaster();
}

InstanceRoot* InstanceManager::getTopmostInstanceRoot() const
{
    const InstanceManager* manager = this;
    while (manager->m_parentManager != nullptr)
        manager = manager->m_parentManager;
    return InstanceRoot::cast(manager->m_rootInstance);
}

bool InstanceManager::composeNameLookupWarning(const qz::string::DynamicString& name)
{
    if (m_objectManager->getLevel() == 2 || nameLookupWarned.exchange(true))
        return false;
    m_lastWarning = std::string("Global or state context instance manager findInstanceByName called with no result "
                                "(for name \"") +
                    name.getChars() +
                    "\"). This was probably unintended, and scene instance manager was intended to be used instead. "
                    "Any further messages about this will be suppressed.";
    return true;
}

// ---- Deletion -------------------------------------------------------------------------------

void InstanceManager::queueDelete(qz::container::Vector<PendingDelete>& queue, handle::UH uh)
{
    if (const InstanceBase* instance = getInstanceByUH(uh))
        queue.pushBack(PendingDelete{uh, instance->getGUID()});
}

void InstanceManager::deleteInstance(handle::UH uh)
{
    queueDelete(m_pendingDeletes, uh);
}

void InstanceManager::deleteInstanceWithoutSync(handle::UH uh)
{
    queueDelete(m_pendingDeletesWithoutSync, uh);
}

void InstanceManager::deleteInstanceInstantly(InstanceBase* object)
{
    if (object == nullptr)
        return;
    // Made while the object still exists; none while the context loads or tears down.
    std::unique_ptr<INetSyncMessage> message;
    if (m_rootInstance != nullptr && (m_rootInstance->getStateFlags() & InstanceBase::STATE_STARTED) != 0)
    {
        message.reset(object->getNetSyncer()->createDeletionMessage(object));
        if (message == nullptr && m_netSyncer != nullptr)
            message.reset(m_netSyncer->createDeletionMessage(object));
    }
    deleteInstanceInstantlyWithoutSync(object);
    if (m_netSyncer != nullptr && message != nullptr)
        m_netSyncer->sendMessage(message.release());
}

void InstanceManager::runDependencyCascade(ComponentBase* component)
{
    InstanceBase* owner = component->getOwner();
    if (owner == nullptr || (owner->getStateFlags() & InstanceBase::STATE_BEING_DELETED) != 0)
        return;
    const std::uint32_t flags = component->getComponentFlags();
    const bool typeChange = (flags & ComponentBase::COMPONENT_REMOVED_BY_TYPE_CHANGE) != 0;
    bool deleted = true;
    while (deleted)
    {
        deleted = false;
        for (std::int32_t i = 0; i < owner->getNumComponents(); ++i)
        {
            ComponentBase* sibling = owner->getComponent(i);
            if (sibling == component || (sibling->getStateFlags() & InstanceBase::STATE_BEING_DELETED) != 0)
                continue;
            const bool required = sibling->hasDependency(component, false);
            sibling->dropDependenciesOn(component);
            if (!required || (flags & KEEP_DEPENDENTS) != 0)
                continue;
            if (typeChange)
            {
                const bool quiet = (sibling->getFlags() & objectbase::CLASS_FLAG_NO_SAVE) != 0 ||
                                   (sibling->getComponentFlags() & ComponentBase::COMPONENT_NOT_IN_NEW_TYPE) != 0;
                if (!quiet)
                    m_lastWarning = std::string("Deleted ") + sibling->getObjectClass()->getName().getChars() +
                                    " during type change because of a non-optional dependency. This is likely "
                                    "unwanted.";
                sibling->setComponentFlags(sibling->getComponentFlags() | ComponentBase::COMPONENT_NOT_IN_NEW_TYPE |
                                           ComponentBase::COMPONENT_REMOVED_BY_TYPE_CHANGE);
            }
            deleteInstanceInstantlyWithoutSync(sibling);
            deleted = true;
            break;
        }
    }
}

void InstanceManager::deleteInstanceInstantlyWithoutSync(InstanceBase* object)
{
    if (object == nullptr)
        return;
    object->setStateFlags(object->getStateFlags() | InstanceBase::STATE_BEING_DELETED);
    ComponentBase* component = ComponentBase::cast(object);
    if (component != nullptr)
        runDependencyCascade(component);
    if ((object->getStateFlags() & InstanceBase::STATE_STARTED) != 0)
        object->stop();
    while (object->getNumComponents() > 0)
    {
        ComponentBase* last = object->getComponent(object->getNumComponents() - 1);
        deleteInstanceInstantlyWithoutSync(last);
        // A component that stayed listed is let go, so the loop always ends.
        if (object->getNumComponents() > 0 && object->getComponent(object->getNumComponents() - 1) == last)
            object->removeComponent(last);
    }
    if (component != nullptr && component->getOwner() != nullptr)
        component->getOwner()->removeComponent(component);
    if (objectbase::ObjectManager* manager = object->getObjectManager())
        manager->deleteObject(object);
    else
        delete object;
}

void InstanceManager::processQueuedDeletes()
{
    // Entries queued while this runs (by a stop, say) are carried out in the same call.
    for (std::uint32_t i = 0; i < m_pendingDeletes.size(); ++i)
    {
        const PendingDelete entry = m_pendingDeletes[i];
        InstanceBase* instance = getInstanceByUH(entry.handle);
        if (instance != nullptr && instance->getGUID() == entry.guid)
            deleteInstanceInstantly(instance);
    }
    m_pendingDeletes.clear();
    for (std::uint32_t i = 0; i < m_pendingDeletesWithoutSync.size(); ++i)
    {
        const PendingDelete entry = m_pendingDeletesWithoutSync[i];
        InstanceBase* instance = getInstanceByUH(entry.handle);
        if (instance != nullptr && instance->getGUID() == entry.guid)
            deleteInstanceInstantlyWithoutSync(instance);
    }
    m_pendingDeletesWithoutSync.clear();
}

} // namespace qz::engine::base
