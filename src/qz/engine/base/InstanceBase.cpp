#include "qz/engine/base/InstanceBase.h"

#include "qz/engine/base/InstanceManager.h"

#include "qz/engine/base/ComponentBase.h"
#include "qz/engine/base/DummyNetSyncer.h"
#include "qz/engine/base/EnvPointer.h"
#include "qz/engine/base/InstanceDiffList.h"
#include "qz/engine/base/InstanceManager.h"
#include "qz/engine/base/ObjectProperty.h"
#include "qz/engine/base/objectbase/ClassRegistrar.h"
#include "qz/engine/base/objectbase/ObjectClass.h"
#include "qz/engine/base/objectbase/ObjectFactory.h"
#include "qz/engine/base/objectbase/ObjectManager.h"
#include "qz/engine/base/objectbase/PropertyRegistration.h"
#include "qz/engine/base/treebase/ChangedNodeList.h"
#include "qz/engine/base/treebase/IConstObjectTreeNodeIterator.h"
#include "qz/engine/base/treebase/IDirtyObjectListener.h"
#include "qz/engine/base/treebase/IObjectTreeNodeIterator.h"
#include "qz/script/LuaState.h"
#include "qz/script/ScriptObject.h"
#include "qz/engine/base/typebase/StaticType.h"

namespace qz::engine::base {

namespace {

/// The index of one of InstanceBase's own properties, looked up once.
std::int32_t propertyIndexOf(const char* name)
{
    return InstanceBase::getStaticObjectClass()->findPropertyIndexByName(name);
}

std::int32_t typePropertyIndex()
{
    static const std::int32_t index = propertyIndexOf("Type");
    return index;
}

std::int32_t netSyncModePropertyIndex()
{
    static const std::int32_t index = propertyIndexOf("NetSyncMode");
    return index;
}

std::int32_t excludeFromDiffSavePropertyIndex()
{
    static const std::int32_t index = propertyIndexOf("ExcludeFromDiffSave");
    return index;
}

/// Walks a live list of nodes from the first: an entry that leaves the list while the walk
/// is on is not yielded.
template <typename T, typename Interface, typename Node>
class TinyVectorNodeIterator : public Interface
{
public:
    explicit TinyVectorNodeIterator(const qz::container::TinyVector<T*>& list) : m_list(list) {}
    Node* next() override { return m_at < m_list.size() ? m_list[m_at++] : nullptr; }

private:
    const qz::container::TinyVector<T*>& m_list;
    std::uint32_t m_at = 0;
};

template <typename T>
using NodeIterator = TinyVectorNodeIterator<T, treebase::IObjectTreeNodeIterator, treebase::IObjectTreeNode>;
template <typename T>
using ConstNodeIterator =
    TinyVectorNodeIterator<T, treebase::IConstObjectTreeNodeIterator, const treebase::IObjectTreeNode>;

bool hasNoSave(const treebase::AbstractEditableObjectTreeNode* node)
{
    return (node->getFlags() & objectbase::CLASS_FLAG_NO_SAVE) != 0;
}

std::uint32_t familyIdOf(const ComponentBase* component)
{
    return component->getObjectClass()->getComponentFamilyClass()->getClassId();
}

/// Dropped diagnostics: the instance layer builds these texts but logs none of them.
void dropText(const qz::string::TemporaryHeapString&) {}

} // namespace

InstanceBase::InstanceBase(EnvHolderBase* environment) : AbstractEditableObjectTreeNode(environment)
{
    construct();
}

InstanceBase::InstanceBase(EnvTable* environment) : AbstractEditableObjectTreeNode(environment)
{
    construct();
}

void InstanceBase::construct()
{
    m_netSyncer = DummyNetSyncer::getInstance();
    const BaseEnv* env = getBaseEnv();
    if (env != nullptr && env->instanceDiffList != nullptr && env->instanceDiffList->isRecording())
        m_stateFlags |= STATE_RUNTIME_CREATED;
}

InstanceBase::~InstanceBase()
{
    if (treebase::IObjectTreeNode* parent = getParent())
        parent->removeChild(this);
    while (!m_children.empty())
    {
        InstanceBase* child = m_children[0];
        deleteInstanceNow(child);
        // A child that did not leave the list by its own destruction is let go here, so
        // the loop always ends.
        if (!m_children.empty() && m_children[0] == child)
            removeChild(child);
    }
    BaseEnv* env = getBaseEnv();
    if (env != nullptr && env->instanceDiffList != nullptr)
        env->instanceDiffList->forgetInstance(this);
    if (env != nullptr && env->changedNodes != nullptr)
        env->changedNodes->remove(this);
    releaseDependencies();
    delete m_attachment;
    m_attachment = nullptr;
    // The instance manager deletes the components before the instance; any still listed
    // are detached so that none keeps a pointer to this instance.
    while (!m_components.empty())
    {
        ComponentBase* component = m_components[m_components.size() - 1];
        m_components.popBack();
        m_componentFamilyIds.popBack();
        component->releaseDependencies();
        component->setOwner(nullptr);
    }
}

BaseEnv* InstanceBase::getBaseEnv() const
{
    return findBaseEnv(getEnvironment());
}

// ---- Children ---------------------------------------------------------------------------

bool InstanceBase::addChild(treebase::IObjectTreeNode* node)
{
    InstanceBase* child = cast(node);
    if (child == nullptr || child == this)
        return false;
    if (child->isDescendant(this))
    {
        // Adding an ancestor: this instance first moves up into the ancestor's place.
        treebase::IObjectTreeNode* ancestorParent = child->getParent();
        if (ancestorParent == nullptr || !ancestorParent->addChild(this))
            return false;
    }
    if (treebase::IObjectTreeNode* oldParent = child->getParent())
    {
        if (!oldParent->removeChild(child))
            return false;
    }
    if (!m_children.pushBack(child))
        return false;
    child->setParent(this);
    BaseEnv* env = getBaseEnv();
    if (env != nullptr && env->instanceDiffList != nullptr && env->instanceDiffList->isRecording())
    {
        // A run-time child travels in its parent's difference record: the parent is listed.
        if ((child->m_stateFlags & STATE_RUNTIME_CREATED) == 0)
            child->m_stateFlags |= STATE_RUNTIME_ATTACHED;
        env->instanceDiffList->reportChanged(this);
    }
    if (!hasNoSave(child))
        m_stateFlags |= STATE_CHANGED;
    return true;
}

bool InstanceBase::removeChild(treebase::IObjectTreeNode* node)
{
    InstanceBase* child = cast(node);
    InstanceBase** found = m_children.find(child);
    if (child == nullptr || found == m_children.end())
        return false;
    if (!hasNoSave(child))
        m_stateFlags |= STATE_CHANGED;
    m_children.erase(found);
    child->setParent(nullptr);
    return true;
}

qz::lang::SharedPointer<treebase::IConstObjectTreeNodeIterator> InstanceBase::getChildIterator() const
{
    return qz::lang::SharedPointer<treebase::IConstObjectTreeNodeIterator>(
        new ConstNodeIterator<InstanceBase>(m_children));
}

qz::lang::SharedPointer<treebase::IObjectTreeNodeIterator> InstanceBase::getChildIterator()
{
    return qz::lang::SharedPointer<treebase::IObjectTreeNodeIterator>(new NodeIterator<InstanceBase>(m_children));
}

std::int32_t InstanceBase::getNumChildren() const
{
    return static_cast<std::int32_t>(m_children.size());
}

bool InstanceBase::canAddChild(InstanceBase* candidate)
{
    return candidate != nullptr && candidate != this;
}

InstanceBase* InstanceBase::getChild(std::int32_t index) const
{
    return index >= 0 && static_cast<std::uint32_t>(index) < m_children.size() ? m_children[static_cast<std::uint32_t>(index)]
                                                                               : nullptr;
}

InstanceBase* InstanceBase::findChildByClass(const objectbase::ObjectClass* objectClass) const
{
    for (std::uint32_t i = 0; i < m_children.size(); ++i)
    {
        if (m_children[i]->getObjectClass()->isOfClass(objectClass))
            return m_children[i];
    }
    return nullptr;
}

bool InstanceBase::isDescendant(const InstanceBase* instance) const
{
    if (instance == nullptr)
        return false;
    // Walking up from the candidate is the same answer as searching the subtree, and
    // needs no recursion.
    for (const treebase::IObjectTreeNode* node = instance->getParent(); node != nullptr; node = node->getParent())
    {
        if (node == this)
            return true;
    }
    return false;
}

// ---- Components -------------------------------------------------------------------------

void InstanceBase::markHierarchyChanged()
{
    setFlags(getFlags() | objectbase::CLASS_FLAG_EDITOR_HIERARCHY_SYNC_DIRTY);
    BaseEnv* env = getBaseEnv();
    if (env != nullptr && env->changedNodes != nullptr)
        env->changedNodes->add(this);
}

bool InstanceBase::addComponent(ComponentBase* component)
{
    if (component == nullptr)
        return false;
    // A component cannot come to own itself, directly or through the owners above.
    for (const InstanceBase* owner = this; owner != nullptr;)
    {
        if (owner == component)
            return false;
        const ComponentBase* asComponent = ComponentBase::cast(const_cast<InstanceBase*>(owner));
        owner = asComponent != nullptr ? asComponent->getOwner() : nullptr;
    }
    if (InstanceBase* oldOwner = component->getOwner())
    {
        if (!oldOwner->removeComponent(component))
            return false;
    }
    if (!m_componentFamilyIds.pushBack(familyIdOf(component)))
        return false;
    if (!m_components.pushBack(component))
    {
        m_componentFamilyIds.popBack();
        return false;
    }
    component->applyExcludedFromDiffSave((m_stateFlags & STATE_EXCLUDE_FROM_DIFF_SAVE) != 0);
    component->setOwner(this);
    if (!hasNoSave(component))
        m_stateFlags |= STATE_CHANGED;
    // A run-time component travels in its owner's difference record: the owner is listed.
    if ((component->m_stateFlags & STATE_RUNTIME_CREATED) != 0)
    {
        BaseEnv* env = getBaseEnv();
        if (env != nullptr && env->instanceDiffList != nullptr && env->instanceDiffList->isRecording())
            env->instanceDiffList->reportChanged(this);
    }
    markHierarchyChanged();
    // Both directions, so that either side can bind the other.
    for (std::uint32_t i = 0; i < m_components.size(); ++i)
    {
        ComponentBase* sibling = m_components[i];
        if (sibling == component)
            continue;
        sibling->onSiblingAttached(component);
        component->onSiblingAttached(sibling);
    }
    if (treebase::IDirtyObjectListener* listener = getDirtyObjectListener())
        listener->onComponentAdded(component);
    return true;
}

bool InstanceBase::removeComponent(ComponentBase* component)
{
    if (component == nullptr)
        return false;
    dropDependenciesOn(component);
    component->releaseDependencies();
    const std::uint32_t index = indexOfComponent(component);
    if (index == m_components.size())
        return false;
    // The siblings let go of it too, so that no member pointer outlives its attachment.
    for (std::uint32_t i = 0; i < m_components.size(); ++i)
    {
        if (m_components[i] != component)
            m_components[i]->dropDependenciesOn(component);
    }
    const bool ownerDeleted = (m_stateFlags & STATE_BEING_DELETED) != 0;
    const std::uint32_t componentFlags = component->getComponentFlags();
    if ((component->m_stateFlags & STATE_BEING_DELETED) != 0 && !ownerDeleted &&
        (componentFlags & ComponentBase::COMPONENT_FROM_TYPE) != 0 &&
        (componentFlags & ComponentBase::COMPONENT_REMOVED_BY_TYPE_CHANGE) == 0 &&
        m_removedComponentTypes.find(component->getTypeUH()) == m_removedComponentTypes.end())
    {
        m_removedComponentTypes.pushBack(component->getTypeUH());
    }
    if (!hasNoSave(component))
        m_stateFlags |= STATE_CHANGED;
    markHierarchyChanged();
    if (treebase::IDirtyObjectListener* listener = getDirtyObjectListener())
        listener->onComponentRemoved(component);
    m_componentFamilyIds.erase(m_componentFamilyIds.begin() + index);
    m_components.erase(m_components.begin() + index);
    component->setOwner(nullptr);
    return true;
}

std::uint32_t InstanceBase::indexOfComponent(const ComponentBase* component) const
{
    const std::uint32_t count = m_components.size();
    for (std::uint32_t i = 0; i < count; ++i)
    {
        if (m_components[i] == component)
            return i;
    }
    return count;
}

std::int32_t InstanceBase::getNumComponents() const
{
    return static_cast<std::int32_t>(m_components.size());
}

ComponentBase* InstanceBase::getComponent(std::int32_t index) const
{
    return index >= 0 && static_cast<std::uint32_t>(index) < m_components.size()
               ? m_components[static_cast<std::uint32_t>(index)]
               : nullptr;
}

const ComponentBase* InstanceBase::findComponentByClass(const objectbase::ObjectClass* objectClass) const
{
    if (objectClass == nullptr)
        return nullptr;
    const objectbase::ObjectClass* family = objectClass->getComponentFamilyClass();
    const std::uint32_t count = m_components.size();
    ComponentBase* const* components = m_components.begin();
    if (family->isComponentFamilyBase())
    {
        for (std::uint32_t i = 0; i < count; ++i)
        {
            if (components[i]->getObjectClass()->isOfClass(objectClass))
                return components[i];
        }
        return nullptr;
    }
    // Asked for the family class itself, every member of the family is one: the ids decide.
    const std::uint32_t familyId = family->getClassId();
    const bool wholeFamily = family == objectClass;
    const std::uint32_t* ids = m_componentFamilyIds.begin();
    for (std::uint32_t i = 0; i < count; ++i)
    {
        if (ids[i] == familyId && (wholeFamily || components[i]->getObjectClass()->isOfClass(objectClass)))
            return components[i];
    }
    return nullptr;
}

ComponentBase* InstanceBase::findComponentByClass(const objectbase::ObjectClass* objectClass)
{
    return const_cast<ComponentBase*>(static_cast<const InstanceBase*>(this)->findComponentByClass(objectClass));
}

ComponentBase* InstanceBase::findComponentByClassName(const qz::string::DynamicString& name)
{
    return const_cast<ComponentBase*>(static_cast<const InstanceBase*>(this)->findComponentByClassName(name));
}

const ComponentBase* InstanceBase::findComponentByClassName(const qz::string::DynamicString& name) const
{
    for (std::uint32_t i = 0; i < m_components.size(); ++i)
    {
        if (m_components[i]->getObjectClass()->isOfClassName(name))
            return m_components[i];
    }
    return nullptr;
}

ComponentBase* InstanceBase::findComponentByExactType(handle::UH typeUH)
{
    return const_cast<ComponentBase*>(static_cast<const InstanceBase*>(this)->findComponentByExactType(typeUH));
}

const ComponentBase* InstanceBase::findComponentByExactType(handle::UH typeUH) const
{
    const std::uint32_t count = m_components.size();
    ComponentBase* const* components = m_components.begin();
    for (std::uint32_t i = 0; i < count; ++i)
    {
        if (components[i]->m_typeUH == typeUH)
            return components[i];
    }
    return nullptr;
}

qz::lang::SharedPointer<treebase::IObjectTreeNodeIterator> InstanceBase::getComponentIterator()
{
    return qz::lang::SharedPointer<treebase::IObjectTreeNodeIterator>(new NodeIterator<ComponentBase>(m_components));
}

std::int32_t InstanceBase::countComponentsOfClass(const objectbase::ObjectClass* objectClass) const
{
    std::int32_t count = 0;
    for (std::uint32_t i = 0; i < m_components.size(); ++i)
    {
        if (m_components[i]->getObjectClass()->isOfClass(objectClass))
            ++count;
    }
    return count;
}

// ---- Properties -------------------------------------------------------------------------

void InstanceBase::setTypeUH(handle::UH typeUH)
{
    if (ObjectProperty* property = getProperty(typePropertyIndex()))
        property->setUH(this, typeUH);
}

void InstanceBase::setNetSyncMode(NetSyncMode mode)
{
    if (ObjectProperty* property = getProperty(netSyncModePropertyIndex()))
        property->setInt(this, mode);
}

void InstanceBase::setNetSyncModeValue(NetSyncMode mode)
{
    if (m_netSyncMode == NetSyncModeNotSupported && mode != NetSyncModeNotSupported)
    {
        const BaseEnv* env = getBaseEnv();
        if (env == nullptr || !env->netSyncModeOverride)
            return;
    }
    m_netSyncMode = mode;
}

void InstanceBase::setExcludeFromDiffSave(bool exclude)
{
    if (ObjectProperty* property = getProperty(excludeFromDiffSavePropertyIndex()))
        property->setBool(this, exclude);
}

void InstanceBase::setExcludeFromDiffSaveValue(bool exclude)
{
    if (exclude)
        m_stateFlags |= STATE_EXCLUDE_FROM_DIFF_SAVE;
    else
        m_stateFlags &= ~STATE_EXCLUDE_FROM_DIFF_SAVE;
    applyExcludedFromDiffSave(exclude);
}

void InstanceBase::applyExcludedFromDiffSave(bool excluded)
{
    if (excluded)
        m_stateFlags |= STATE_EXCLUDED_FROM_DIFF_SAVE;
    else
        m_stateFlags &= ~STATE_EXCLUDED_FROM_DIFF_SAVE;
    for (std::uint32_t i = 0; i < m_components.size(); ++i)
        m_components[i]->applyExcludedFromDiffSave(excluded);
}

void InstanceBase::setAllowOptimization(bool allow)
{
    if (allow)
        m_stateFlags |= STATE_ALLOW_OPTIMIZATION;
    else
        m_stateFlags &= ~STATE_ALLOW_OPTIMIZATION;
}

void InstanceBase::onPropertyChanged(std::int32_t propertyIndex)
{
    // The GUID a new object receives before it is registered is no change of the object.
    if (propertyIndex == 0 && getUnifiedHandle() == handle::UH_NONE)
        return;
    const std::uint32_t propertyFlags = getPropertyFlags(propertyIndex) | PROPERTY_CHANGE_MARKS;
    setPropertyFlags(propertyIndex, propertyFlags);
    m_stateFlags |= STATE_CHANGED;
    BaseEnv* env = getBaseEnv();
    if (env == nullptr)
        return;
    if (env->changedNodes != nullptr)
        env->changedNodes->add(this);
    if (env->instanceDiffList != nullptr && !env->instanceDiffList->isListed(this) &&
        (propertyFlags & (PROPERTY_NO_SAVE | PROPERTY_NO_DIFF_SAVE)) == 0 &&
        (m_stateFlags & STATE_RUNTIME_CREATED) == 0 && !hasNoSave(this))
    {
        env->instanceDiffList->listInstance(this);
    }
}

// ---- Network sync -----------------------------------------------------------------------

void InstanceBase::setNetSyncer(IInstanceNetSyncer* syncer)
{
    m_netSyncer = syncer != nullptr ? syncer : DummyNetSyncer::getInstance();
}

bool InstanceBase::isEventNetSyncEnabled() const
{
    const NetSyncMode mode = m_netSyncMode;
    return mode == NetSyncModeEventsAndProperties || mode == NetSyncModeEvents ||
           mode == NetSyncModeEventsAndPropertiesAlways || mode == NetSyncModeEventsAlways;
}

bool InstanceBase::isPropertyNetSyncEnabled() const
{
    const NetSyncMode mode = m_netSyncMode;
    return mode == NetSyncModeEventsAndProperties || mode == NetSyncModeProperties ||
           mode == NetSyncModeEventsAndPropertiesAlways || mode == NetSyncModePropertiesAlways;
}

bool InstanceBase::isNetSyncActive() const
{
    const NetSyncMode mode = m_netSyncMode;
    return mode != NetSyncModeDisabled && mode != NetSyncModeDisabledRecursively && mode != NetSyncModeNotSupported;
}

bool InstanceBase::isNetSyncEnabled() const
{
    return m_netSyncMode != NetSyncModeNotSupported;
}

void InstanceBase::resetNetSyncState(std::uint32_t layerMask, std::uint32_t stateBits)
{
    const std::uint32_t layerBit = static_cast<std::uint32_t>(getLayer()) % 32u;
    if ((layerMask & (1u << layerBit)) == 0)
        return;
    for (std::uint32_t i = 0; i < m_components.size(); ++i)
        m_components[i]->resetNetSyncState(layerMask, stateBits);
    for (std::uint32_t i = 0; i < m_children.size(); ++i)
        m_children[i]->resetNetSyncState(layerMask, stateBits);
    const std::int32_t count = getNumProperties();
    for (std::int32_t i = 0; i < count; ++i)
        setPropertyFlags(i, getPropertyFlags(i) & ~stateBits);
    m_netSyncer->onPropertySyncFlagsCleared(this);
}

// ---- Services ---------------------------------------------------------------------------

InstanceManager* InstanceBase::getInstanceManager() const
{
    const BaseEnv* env = getBaseEnv();
    return env != nullptr ? env->instanceManager : nullptr;
}

typebase::TypeManager* InstanceBase::getTypeManager() const
{
    const BaseEnv* env = getBaseEnv();
    return env != nullptr ? env->typeManager : nullptr;
}

eventbase::ObjectEventQueue* InstanceBase::getObjectEventQueue() const
{
    const BaseEnv* env = getBaseEnv();
    return env != nullptr ? env->objectEventQueue : nullptr;
}

bool InstanceBase::isRunning() const
{
    return (m_stateFlags & STATE_STARTED) != 0 &&
           (m_stateFlags & (STATE_STOPPING | STATE_STOPPED | STATE_BEING_DELETED | STATE_TYPE_CHANGING)) == 0;
}

void InstanceBase::addDirtyObjectListener(treebase::IDirtyObjectListener* listener)
{
    AbstractEditableObjectTreeNode::addDirtyObjectListener(listener);
    if (listener == nullptr)
        return;
    for (std::uint32_t i = 0; i < m_components.size(); ++i)
        listener->onComponentAdded(m_components[i]);
}

void InstanceBase::removeDirtyObjectListener(treebase::IDirtyObjectListener* listener)
{
    if (listener == nullptr || !hasDirtyObjectListener(listener))
        return;
    for (std::uint32_t i = 0; i < m_components.size(); ++i)
        listener->onComponentRemoved(m_components[i]);
    AbstractEditableObjectTreeNode::removeDirtyObjectListener(listener);
}

void InstanceBase::markDirtyRecursive(bool children, bool components)
{
    if (treebase::IDirtyObjectListener* listener = getDirtyObjectListener())
        listener->onObjectDirty(this);
    if (components)
    {
        for (std::uint32_t i = 0; i < m_components.size(); ++i)
            m_components[i]->markDirtyRecursive(children, components);
    }
    if (children)
    {
        for (std::uint32_t i = 0; i < m_children.size(); ++i)
            m_children[i]->markDirtyRecursive(children, components);
    }
}

qz::string::TemporaryHeapString InstanceBase::getDescription() const
{
    qz::string::TemporaryHeapString text = AbstractEditableObjectTreeNode::getDescription();
    const objectbase::ObjectManager* manager = getObjectManager();
    const treebase::IEditableObjectTreeNode* type =
        manager != nullptr && !(m_typeUH == handle::UH_NONE) ? manager->getObjectByUH(m_typeUH) : nullptr;
    if (type != nullptr)
    {
        text.appendChar(' ');
        text.appendText(type->getName().getChars());
    }
    else
    {
        text.appendText(" (no type)");
    }
    return text;
}

qz::string::TemporaryHeapString InstanceBase::describeForLog() const
{
    qz::string::TemporaryHeapString text(getClassName().getChars());
    text.appendText(" (");
    if (hasName() && !getName().isEmpty())
        text.appendText(getName().getChars());
    else
        text.appendText("no name set");
    text.appendChar(')');
    return text;
}

void InstanceBase::callScriptMethod(const char* name)
{
    callScriptMethodWith(name, nullptr);
}

void InstanceBase::callScriptMethod(const char* name, const qz::script::ScriptObject& argument)
{
    callScriptMethodWith(name, &argument);
}

void InstanceBase::callScriptMethodWith(const char* name, const qz::script::ScriptObject* argument)
{
    qz::script::LuaState* state = getLuaState();
    if (state == nullptr || name == nullptr)
        return;
    const qz::script::ScriptObject& self = getScriptObject(state->getLuaState());
    const qz::script::ScriptObject function = self.getField(name);
    if (!function.beginCall())
        return;
    self.push(function.getState());
    if (argument != nullptr)
        qz::script::pushScriptObject(function.getState(), *argument);
    function.endCall(argument != nullptr ? 2 : 1);
}

InstanceBase* InstanceBase::cast(objectbase::IObject* object)
{
    if (object == nullptr || !object->getObjectClass()->isOfClass(getStaticObjectClass()))
        return nullptr;
    return static_cast<InstanceBase*>(object);
}

void InstanceBase::deleteInstanceNow(InstanceBase* instance)
{
    if (instance == nullptr)
        return;
    // The environment's instance manager deletes in its fixed order (dependents first).
    if (InstanceManager* manager = instance->getInstanceManager())
    {
        manager->deleteInstanceInstantlyWithoutSync(instance);
        return;
    }
    instance->m_stateFlags |= STATE_BEING_DELETED;
    while (!instance->m_components.empty())
    {
        ComponentBase* component = instance->m_components[instance->m_components.size() - 1];
        deleteInstanceNow(component);
        if (!instance->m_components.empty() && instance->m_components[instance->m_components.size() - 1] == component)
            instance->removeComponent(component);
    }
    if ((instance->m_stateFlags & STATE_STARTED) != 0)
        instance->stop();
    if (objectbase::ObjectManager* manager = instance->getObjectManager())
        manager->deleteObject(instance);
    else
        delete instance;
}

// ---- Guard words, derived values and hooks ----------------------------------------------

bool InstanceBase::checkGuardWord(bool)
{
    return true;
}

bool InstanceBase::checkGuardWord2(bool)
{
    return true;
}

void InstanceBase::writeDerivedPropertyValues(streambase::ObjectOutputStream& out)
{
    const std::int32_t first = getStaticObjectClass()->getPropertyCount();
    const std::int32_t count = getNumProperties();
    for (std::int32_t i = first; i < count; ++i)
    {
        const ObjectProperty* property = getProperty(i);
        if (property != nullptr && (property->getFlags() & ObjectProperty::FLAG_NO_SAVE) == 0)
            property->writeValueToStream(this, out);
    }
}

void InstanceBase::readDerivedPropertyValues(streambase::ObjectInputStream& in)
{
    const std::int32_t first = getStaticObjectClass()->getPropertyCount();
    const std::int32_t count = getNumProperties();
    for (std::int32_t i = first; i < count; ++i)
    {
        ObjectProperty* property = getProperty(i);
        if (property == nullptr || (property->getFlags() & ObjectProperty::FLAG_NO_SAVE) != 0)
            continue;
        // Read into a container first, so that an equal value sets nothing.
        ObjectProperty* container = property->createContainer(0, this);
        if (container == nullptr)
            continue;
        container->readValueFromStream(nullptr, in);
        container->copyValue(nullptr, *property, this, false);
        delete container;
    }
}

bool InstanceBase::hasRecordableChanges() const
{
    return false;
}

void InstanceBase::writeRecordableState(streambase::ObjectOutputStream&) {}

void InstanceBase::readRecordableState(streambase::ObjectInputStream&) {}

bool InstanceBase::reservedInstanceQuery1() const
{
    return false;
}

std::int32_t InstanceBase::reservedInstanceQuery2() const
{
    return 0;
}

std::int32_t InstanceBase::reservedInstanceQuery3(std::int32_t) const
{
    return 0;
}

void InstanceBase::reservedInstanceHook1() {}
void InstanceBase::reservedInstanceHook2() {}
void InstanceBase::reservedInstanceHook3(std::int32_t) {}
void InstanceBase::reservedInstanceHook4(void*) {}
void InstanceBase::reservedInstanceHook5(void*, void*) {}
void InstanceBase::reservedInstanceHook6(std::int32_t, std::int32_t) {}
void InstanceBase::reservedInstanceHook7() {}

Layer InstanceBase::getLayer() const
{
    return LayerDefault;
}

// ---- Start, stop and pointer dependencies -----------------------------------------------

bool InstanceBase::start()
{
    if ((m_stateFlags & STATE_STARTED) != 0)
        return false;
    m_stateFlags |= STATE_STARTING;
    const std::uint32_t componentCount = m_components.size();
    const std::uint32_t childCount = m_children.size();
    bool failed = false;
    bool deleted = false;
    for (std::uint32_t i = 0; i < componentCount && i < m_components.size(); ++i)
    {
        if (m_components.size() < componentCount)
            deleted = true;
        ComponentBase* component = m_components[i];
        if ((component->m_stateFlags & STATE_STARTED) == 0 && !component->start())
        {
            failed = true;
            qz::string::TemporaryHeapString text = describeForLog();
            text.appendText(" failed in start because component ");
            text.appendString(component->describeForLog());
            text.appendText(" failed in start");
            dropText(text);
        }
        if (deleted)
        {
            qz::string::TemporaryHeapString text = describeForLog();
            text.appendText(": a component was deleted during start. Some components may have failed to start");
            dropText(text);
        }
    }
    if ((m_stateFlags & STATE_START_CHILDREN) != 0)
    {
        bool childDeleted = false;
        for (std::uint32_t i = 0; i < childCount && i < m_children.size(); ++i)
        {
            if (m_children.size() < childCount)
                childDeleted = true;
            InstanceBase* child = m_children[i];
            if ((child->m_stateFlags & STATE_STARTED) == 0 && !child->start())
            {
                qz::string::TemporaryHeapString text = describeForLog();
                text.appendText(": child ");
                text.appendString(child->describeForLog());
                text.appendText(" failed in start");
                dropText(text);
            }
        }
        if (childDeleted)
        {
            // Prefab entities lose children during start by design; they are spared the text.
            static const qz::string::DynamicString prefabEntity("PrefabEntity");
            if (!getObjectClass()->isOfClassName(prefabEntity))
            {
                qz::string::TemporaryHeapString text = describeForLog();
                text.appendText(": a child was deleted during start. Some children may have failed to start");
                dropText(text);
            }
        }
    }
    if (!failed && !checkDependencies(false, true))
    {
        failed = true;
        qz::string::TemporaryHeapString text = describeForLog();
        text.appendText(" failed in start due to unsatisfied pointer dependencies");
        dropText(text);
    }
    m_stateFlags = (m_stateFlags & ~STATE_STARTING) | STATE_STARTED;
    return !failed;
}

void InstanceBase::stop()
{
    m_stateFlags = (m_stateFlags & ~STATE_STARTED) | STATE_STOPPING;
    stopStarted(m_children);
    stopStarted(m_components);
    m_stateFlags = (m_stateFlags & ~STATE_STOPPING) | STATE_STOPPED;
}

template <typename T>
void InstanceBase::stopStarted(const qz::container::TinyVector<T*>& list)
{
    // A stop may delete siblings: the pass starts again from the first whenever the count
    // changed, and only started ones are stopped, so each is stopped once.
    for (bool again = true; again;)
    {
        again = false;
        const std::uint32_t count = list.size();
        for (std::uint32_t i = 0; i < list.size(); ++i)
        {
            T* entry = list[i];
            if ((entry->m_stateFlags & STATE_STARTED) == 0)
                continue;
            entry->stop();
            if (list.size() != count)
            {
                again = true;
                break;
            }
        }
    }
}

template <typename T>
bool InstanceBase::appendDependencyRecord(qz::container::TinyVector<T>& list, const T& record)
{
    const std::uint32_t count = list.size();
    if (count + 1 >= list.capacity())
        list.reserve(count == 0 ? 8u : count * 2u);
    return list.pushBack(record);
}

void InstanceBase::addUnresolvedDependency(void** member, const char* name, bool optional)
{
    appendDependencyRecord(m_unresolvedDependencies, UnresolvedDependency{member, name, optional});
}

void InstanceBase::addResolvedDependency(InstanceBase* sibling, void** member)
{
    appendDependencyRecord(m_resolvedDependencies, ResolvedDependency{sibling, member});
}

void InstanceBase::addDependencyConnection(InstanceBase* sibling,
                                           const qz::lang::SharedPointer<qz::util::BindImplBase>& connection)
{
    m_dependencyConnections.push_back(DependencyConnection{sibling, connection});
}

bool InstanceBase::hasDependency(const InstanceBase* sibling, bool includeOptional) const
{
    for (std::uint32_t i = 0; i < m_resolvedDependencies.size(); ++i)
    {
        if (m_resolvedDependencies[i].sibling != sibling)
            continue;
        for (std::uint32_t j = 0; j < m_unresolvedDependencies.size(); ++j)
        {
            const UnresolvedDependency& declared = m_unresolvedDependencies[j];
            if (declared.member == m_resolvedDependencies[i].member && (!declared.optional || includeOptional))
                return true;
        }
    }
    return false;
}

bool InstanceBase::checkDependencies(bool strict, bool report) const
{
    if ((m_stateFlags & (STATE_BEING_DELETED | STATE_TYPE_CHANGING)) != 0)
        return true;
    bool satisfied = true;
    for (std::uint32_t i = 0; i < m_unresolvedDependencies.size(); ++i)
    {
        const UnresolvedDependency& declared = m_unresolvedDependencies[i];
        if (*declared.member != nullptr || (declared.optional && !strict))
            continue;
        satisfied = false;
        if (report)
        {
            qz::string::TemporaryHeapString text(declared.optional ? "Optionally depended pointer is NULL: "
                                                                   : "Depended pointer is NULL: ");
            text.appendText(declared.name);
            text.appendText(" in ");
            text.appendText(getClassName().getChars());
            dropText(text);
        }
    }
    return satisfied;
}

void InstanceBase::dropDependenciesOn(const InstanceBase* sibling)
{
    for (std::uint32_t i = 0; i < m_resolvedDependencies.size();)
    {
        if (m_resolvedDependencies[i].sibling != sibling)
        {
            ++i;
            continue;
        }
        *m_resolvedDependencies[i].member = nullptr;
        m_resolvedDependencies[i] = m_resolvedDependencies[m_resolvedDependencies.size() - 1];
        m_resolvedDependencies.popBack();
    }
    for (std::size_t i = 0; i < m_dependencyConnections.size();)
    {
        if (m_dependencyConnections[i].sibling != sibling)
        {
            ++i;
            continue;
        }
        m_dependencyConnections[i] = m_dependencyConnections.back();
        m_dependencyConnections.pop_back();
    }
}

void InstanceBase::releaseDependencies()
{
    for (std::uint32_t i = 0; i < m_resolvedDependencies.size(); ++i)
        *m_resolvedDependencies[i].member = nullptr;
    m_resolvedDependencies.clear();
    m_dependencyConnections.clear();
}

bool InstanceBase::completeTypeChange()
{
    m_stateFlags &= ~STATE_TYPE_CHANGING;
    bool passed = true;
    for (std::uint32_t i = 0; i < m_components.size(); ++i)
        passed = m_components[i]->checkDependencies(false, true) && passed;
    passed = checkDependencies(false, true) && passed;
    if (!passed)
    {
        qz::string::TemporaryHeapString text("Dependency checks fail. ");
        text.appendString(describeForLog());
        text.appendText(" must be stopped");
        dropText(text);
    }
    return passed;
}

QZ_REFLECT(InstanceBase, "Inst", 3, "engine.base", "")
{
    IInstanceNetSyncer::registerToLua(r.getState());
    r.property("Type", &InstanceBase::getTypeUH, &InstanceBase::setTypeUHValue, handle::UH_NONE,
               "NoNetSync|NoSave|NoEdit");
    r.enumProperty("NetSyncMode", &InstanceBase::getNetSyncMode, &InstanceBase::setNetSyncModeValue,
                   NetSyncModeEventsAndProperties, "");
    r.property("ExcludeFromDiffSave", &InstanceBase::getExcludeFromDiffSave,
               &InstanceBase::setExcludeFromDiffSaveValue, false, "NoNetSync|Editor_DevDebug");
    InstanceBase::registerLuaFunctions(r.getLuaState());
}

QZ_FACTORY(InstanceBase, EnvPointer, "qz::engine::base::EnvPointer", 3);

QZ_STATIC_ROOT_TYPE(InstanceBase);

} // namespace qz::engine::base
