#include "qz/engine/base/typebase/TypeBase.h"

#include "qz/engine/base/ComponentBase.h"
#include "qz/engine/base/EnvPointer.h"
#include "qz/engine/base/InstanceBase.h"
#include "qz/engine/base/ObjectProperty.h"
#include "qz/engine/base/objectbase/ClassRegistrar.h"
#include "qz/engine/base/objectbase/ObjectManager.h"
#include "qz/engine/base/objectbase/PropertyRegistration.h"
#include "qz/engine/base/treebase/VectorObjectTreeNodeIterator.h"
#include "qz/engine/base/typebase/DummyTypeHolder.h"
#include "qz/engine/base/typebase/EnvPointer.h"
#include "qz/engine/base/typebase/ITypeModifier.h"
#include "qz/engine/base/typebase/TypeComponentIterator.h"
#include "qz/engine/base/typebase/TypeManager.h"

#include <algorithm>
#include <string>

namespace qz::engine::base::typebase {

namespace {

/// Dropped diagnostics: types build these texts but log none of them.
void dropText(const qz::string::TemporaryHeapString&) {}

std::int32_t namePropertyIndex()
{
    static const std::int32_t index = TypeBase::getStaticObjectClass()->findPropertyIndexByName("Name");
    return index;
}

std::int32_t typeScriptPropertyIndex()
{
    static const std::int32_t index = TypeBase::getStaticObjectClass()->findPropertyIndexByName("TypeScript");
    return index;
}

/// The number of properties every tree node has, before the type's own.
std::int32_t treeNodePropertyCount()
{
    return treebase::AbstractEditableObjectTreeNode::getStaticObjectClass()->getPropertyCount();
}

bool sameNameAndKind(const ObjectProperty& a, const ObjectProperty& b)
{
    return a.getName() == b.getName() && a.getValueType() == b.getValueType();
}

} // namespace

TypeBase::TypeBase(EnvHolderBase* environment) : AbstractEditableObjectTreeNode(environment)
{
    construct();
}

TypeBase::TypeBase(EnvTable* environment) : AbstractEditableObjectTreeNode(environment)
{
    construct();
}

void TypeBase::construct()
{
    m_self = std::make_shared<TypeBase*>(this);
    AbstractEditableObjectTreeNode::setFlags(AbstractEditableObjectTreeNode::getFlags() |
                                             objectbase::CLASS_FLAG_ALLOW_MULTIPLE_INSTANCES |
                                             objectbase::CLASS_FLAG_DO_NOT_CACHE_SCRIPT_OBJECT);
}

TypeBase::~TypeBase()
{
    *m_self = nullptr;
    m_typeFlags &= ~TYPE_STATIC;
    // Known before leaving it: the containers still shared with the parent are the parent's.
    const TypeBase* parent = getParentType();
    if (treebase::IObjectTreeNode* parentNode = getParent())
        parentNode->removeChild(this);
    // Children outliving their parent keep working on copies of what they shared with it.
    detachSharedContainers();
    while (!m_children.empty())
        removeChild(m_children[0]);
    if (!m_name.isEmpty() && m_properties.size() > static_cast<std::uint32_t>(namePropertyIndex()))
        setNameThroughProperty(qz::string::DynamicString());
    for (std::uint32_t i = 0; i < m_instanceProperties.size(); ++i)
    {
        ObjectProperty* container = m_instanceProperties[i];
        if (parent == nullptr || parent->getProperty(container->getIndex()) != container)
            delete container;
    }
    m_instanceProperties.clear();
    for (std::uint32_t i = 0; i < m_customProperties.size(); ++i)
        delete m_customProperties[i];
    m_customProperties.clear();
    m_properties.clear();
}

// ---- Tree node --------------------------------------------------------------------------

bool TypeBase::addChild(treebase::IObjectTreeNode* node)
{
    TypeBase* child = cast(node);
    // A type cannot become its own descendant.
    if (child == nullptr || inheritsFromType(child))
        return false;
    if (treebase::IObjectTreeNode* oldParent = child->getParent())
    {
        if (!oldParent->removeChild(child))
            return false;
    }
    if (!m_children.pushBack(child))
        return false;
    child->setParent(this);
    child->setNodeFlag(objectbase::CLASS_FLAG_EDITOR_HIERARCHY_SYNC_DIRTY, true);
    setNodeFlag(objectbase::CLASS_FLAG_EDITOR_HIERARCHY_SYNC_DIRTY, true);
    return true;
}

bool TypeBase::removeChild(treebase::IObjectTreeNode* node)
{
    TypeBase* child = cast(node);
    TypeBase** found = m_children.find(child);
    if (child == nullptr || found == m_children.end())
        return false;
    m_children.erase(found);
    child->setParent(nullptr);
    child->setNodeFlag(objectbase::CLASS_FLAG_EDITOR_HIERARCHY_SYNC_DIRTY, true);
    setNodeFlag(objectbase::CLASS_FLAG_EDITOR_HIERARCHY_SYNC_DIRTY, true);
    return true;
}

qz::lang::SharedPointer<treebase::IConstObjectTreeNodeIterator> TypeBase::getChildIterator() const
{
    return qz::lang::SharedPointer<treebase::IConstObjectTreeNodeIterator>(
        new treebase::ConstVectorObjectTreeNodeIterator<TypeBase>(m_children));
}

qz::lang::SharedPointer<treebase::IObjectTreeNodeIterator> TypeBase::getChildIterator()
{
    return qz::lang::SharedPointer<treebase::IObjectTreeNodeIterator>(
        new treebase::VectorObjectTreeNodeIterator<TypeBase>(m_children));
}

std::int32_t TypeBase::getNumChildren() const
{
    return static_cast<std::int32_t>(m_children.size());
}

TypeBase* TypeBase::getChild(std::int32_t index) const
{
    return index >= 0 && static_cast<std::uint32_t>(index) < m_children.size() ? m_children[static_cast<std::uint32_t>(index)]
                                                                               : nullptr;
}

std::int32_t TypeBase::getNumProperties() const
{
    return static_cast<std::int32_t>(m_properties.size());
}

const treebase::IObjectTreeNode::PropertyList& TypeBase::getProperties() const
{
    return m_properties;
}

ObjectProperty* TypeBase::getProperty(std::int32_t index) const
{
    return index >= 0 && static_cast<std::uint32_t>(index) < m_properties.size() ? m_properties[static_cast<std::uint32_t>(index)]
                                                                                 : nullptr;
}

ObjectProperty* TypeBase::findPropertyByName(const qz::string::DynamicString& name) const
{
    for (std::uint32_t i = 0; i < m_properties.size(); ++i)
    {
        if (m_properties[i]->getName() == name)
            return m_properties[i];
    }
    return nullptr;
}

std::uint32_t TypeBase::getPropertyFlags(std::int32_t index) const
{
    return index >= 0 && static_cast<std::uint32_t>(index) < m_propertyFlagWords.size()
               ? m_propertyFlagWords[static_cast<std::uint32_t>(index)]
               : 0;
}

void TypeBase::setPropertyFlags(std::int32_t index, std::uint32_t flags)
{
    if (index >= 0 && static_cast<std::uint32_t>(index) < m_propertyFlagWords.size())
        m_propertyFlagWords[static_cast<std::uint32_t>(index)] = flags;
}

void TypeBase::initialize()
{
    const objectbase::ObjectClass* objectClass = getObjectClass();
    m_properties.clear();
    for (std::int32_t i = 0; i < objectClass->getPropertyCount(); ++i)
        m_properties.pushBack(objectClass->getProperty(i));
    AbstractEditableObjectTreeNode::initialize();
    m_propertyFlagWords.clear();
    for (std::uint32_t i = 0; i < m_properties.size(); ++i)
        m_propertyFlagWords.pushBack(AbstractEditableObjectTreeNode::getPropertyFlags(static_cast<std::int32_t>(i)));
}

void TypeBase::setStringFlags(const char*, bool) {}

objectbase::ObjectClass* TypeBase::getRepresentedObjectClass() const
{
    return m_instanceClass != nullptr ? m_instanceClass : getObjectClass();
}

std::int32_t TypeBase::getClassPropertyCount() const
{
    return getObjectClass()->getPropertyCount();
}

bool TypeBase::isInstanceRange(std::int32_t index) const
{
    const std::int32_t first = getClassPropertyCount();
    return index >= first && index < first + static_cast<std::int32_t>(m_instanceProperties.size());
}

bool TypeBase::isCustomIndex(std::int32_t index) const
{
    return index >= getClassPropertyCount() + static_cast<std::int32_t>(m_instanceProperties.size()) &&
           index < getNumProperties();
}

bool TypeBase::appendProperty(ObjectProperty* property, std::uint32_t flags)
{
    if (!m_properties.pushBack(property))
        return false;
    if (!m_propertyFlagWords.pushBack(flags))
    {
        m_properties.popBack();
        return false;
    }
    return true;
}

void TypeBase::setNodeFlag(std::uint32_t flag, bool on)
{
    setFlags(on ? (getFlags() | flag) : (getFlags() & ~flag));
}

// ---- Values -----------------------------------------------------------------------------

bool TypeBase::acceptContainerPropertyChange(ObjectProperty* property)
{
    if (property == nullptr || m_instanceProperties.empty())
        return true;
    const std::int32_t index = property->getIndex();
    if (!isInstanceRange(index))
        return true;
    const TypeBase* parent = getParentType();
    if (parent == nullptr || parent->getProperty(index) != property)
        return true;
    // Shared with the parent: this type (and those of its descendants still sharing)
    // take a copy holding the new value; the shared one gets its old value back.
    ObjectProperty* copy = property->createContainer(index, this);
    if (copy == nullptr)
        return true;
    replaceSharedContainer(index, property, copy);
    return false;
}

void TypeBase::replaceSharedContainer(std::int32_t index, ObjectProperty* old, ObjectProperty* replacement)
{
    // Iteratively over the subtree: no recursion depth to bound.
    qz::container::Vector<TypeBase*> pending;
    pending.pushBack(this);
    while (!pending.empty())
    {
        TypeBase* type = pending[pending.size() - 1];
        pending.popBack();
        if (type->getProperty(index) != old)
            continue;
        type->m_properties[static_cast<std::uint32_t>(index)] = replacement;
        type->m_instanceProperties[static_cast<std::uint32_t>(index - type->getClassPropertyCount())] = replacement;
        for (std::uint32_t i = 0; i < type->m_children.size(); ++i)
            pending.pushBack(type->m_children[i]);
    }
}

void TypeBase::detachSharedContainers()
{
    for (std::uint32_t c = 0; c < m_children.size(); ++c)
    {
        TypeBase* child = m_children[c];
        for (std::uint32_t i = 0; i < m_instanceProperties.size(); ++i)
        {
            ObjectProperty* shared = m_instanceProperties[i];
            if (child->getProperty(shared->getIndex()) != shared)
                continue;
            if (ObjectProperty* copy = shared->createContainer(shared->getIndex(), nullptr))
                child->replaceSharedContainer(shared->getIndex(), shared, copy);
        }
    }
}

void TypeBase::onPropertyChanged(std::int32_t index)
{
    if ((m_typeFlags & TYPE_COPYING_VALUES) != 0 || index < treeNodePropertyCount())
        return;
    if ((m_typeFlags & TYPE_RECEIVING_INHERITED) == 0)
        setPropertyFlags(index, getPropertyFlags(index) | PROPERTY_CUSTOMIZED);
    passValueToChildren(index);
}

void TypeBase::passValueToChildren(std::int32_t index)
{
    ObjectProperty* property = getProperty(index);
    if (property == nullptr)
        return;
    for (std::uint32_t c = 0; c < m_children.size(); ++c)
    {
        TypeBase* child = m_children[c];
        ObjectProperty* own = child->findPropertyByName(property->getName());
        if (own == nullptr)
            continue;
        if (own == property && isInstanceRange(index))
        {
            // Still shared: the child has the value; its children may not.
            child->passValueToChildren(own->getIndex());
            continue;
        }
        if ((child->getPropertyFlags(own->getIndex()) & PROPERTY_CUSTOMIZED) != 0)
            continue;
        const std::uint32_t saved = child->m_typeFlags;
        child->m_typeFlags |= TYPE_RECEIVING_INHERITED;
        property->copyValue(this, *own, child, true);
        child->m_typeFlags = saved;
    }
}

bool TypeBase::shouldWriteProperty(const streambase::ObjectOutputStream& out, const ObjectProperty& property) const
{
    if (!AbstractEditableObjectTreeNode::shouldWriteProperty(out, property))
        return false;
    const std::int32_t index = property.getIndex();
    if (isCustomIndex(index))
    {
        const std::uint32_t custom = static_cast<std::uint32_t>(index - getClassPropertyCount()) - m_instanceProperties.size();
        if (custom < m_customPropertyInherited.size() && m_customPropertyInherited[custom] == 0)
            return false;
    }
    if (index < treeNodePropertyCount())
        return true;
    return (getPropertyFlags(index) & PROPERTY_CUSTOMIZED) != 0;
}

ObjectProperty* TypeBase::findInstanceProperty(const qz::string::DynamicString& name) const
{
    for (std::uint32_t i = 0; i < m_instanceProperties.size(); ++i)
    {
        if (m_instanceProperties[i]->getName() == name)
            return m_instanceProperties[i];
    }
    return nullptr;
}

std::int32_t TypeBase::getNumInstanceProperties() const
{
    return static_cast<std::int32_t>(m_instanceProperties.size());
}

ObjectProperty* TypeBase::getInstancePropertyAt(std::int32_t index) const
{
    return index >= 0 && static_cast<std::uint32_t>(index) < m_instanceProperties.size()
               ? m_instanceProperties[static_cast<std::uint32_t>(index)]
               : nullptr;
}

void TypeBase::setInstanceClass(objectbase::ObjectClass* objectClass, bool updateChildren)
{
    const TypeBase* parent = getParentType();
    qz::container::TinyVector<ObjectProperty*> oldOwn;
    for (std::uint32_t i = 0; i < m_instanceProperties.size(); ++i)
    {
        ObjectProperty* container = m_instanceProperties[i];
        if (parent == nullptr || parent->getProperty(container->getIndex()) != container)
            oldOwn.pushBack(container);
    }
    const qz::container::TinyVector<ObjectProperty*> old = m_instanceProperties;
    qz::container::TinyVector<ObjectProperty*> custom = m_customProperties;
    clearInstanceRange();
    m_instanceClass = objectClass;
    constexpr std::uint32_t skipped =
        ObjectProperty::FLAG_NO_EDIT | ObjectProperty::FLAG_NO_SAVE | ObjectProperty::FLAG_EXCLUDE_FROM_TYPE;
    if (objectClass != nullptr)
    {
        for (std::int32_t i = 0; i < objectClass->getPropertyCount(); ++i)
        {
            const ObjectProperty* property = objectClass->getProperty(i);
            if (property == nullptr || (property->getFlags() & skipped) != 0)
                continue;
            ObjectProperty* container = property->createContainer(getNumProperties(), nullptr);
            if (container == nullptr || !appendProperty(container, 0))
            {
                delete container;
                continue;
            }
            m_instanceProperties.pushBack(container);
            m_instancePropertyClassIndexes.pushBack(i);
        }
    }
    moveCustomPropertiesToTheEnd(custom);
    if (updateChildren)
    {
        for (std::uint32_t c = 0; c < m_children.size(); ++c)
            m_children[c]->rebaseOnParent(old);
    }
    for (std::uint32_t i = 0; i < oldOwn.size(); ++i)
        delete oldOwn[i];
}

void TypeBase::clearInstanceRange()
{
    const std::uint32_t classCount = static_cast<std::uint32_t>(getClassPropertyCount());
    m_properties.resize(classCount);
    m_propertyFlagWords.resize(classCount);
    m_instanceProperties.clear();
    m_instancePropertyClassIndexes.clear();
}

void TypeBase::moveCustomPropertiesToTheEnd(const qz::container::TinyVector<ObjectProperty*>& custom)
{
    // New containers with the values, behind the new instance range: a property's index
    // is fixed when it is made.
    m_customProperties.clear();
    for (std::uint32_t i = 0; i < custom.size(); ++i)
    {
        ObjectProperty* moved = custom[i]->createContainer(getNumProperties(), nullptr);
        if (moved != nullptr && appendProperty(moved, 0))
            m_customProperties.pushBack(moved);
        else
            delete moved;
        delete custom[i];
    }
}

void TypeBase::rebaseOnParent(const qz::container::TinyVector<ObjectProperty*>& parentOld)
{
    const TypeBase* parent = getParentType();
    if (parent == nullptr)
        return;
    const qz::container::TinyVector<ObjectProperty*> old = m_instanceProperties;
    qz::container::TinyVector<std::uint32_t> oldFlags;
    for (std::uint32_t i = 0; i < old.size(); ++i)
        oldFlags.pushBack(getPropertyFlags(old[i]->getIndex()));
    qz::container::TinyVector<ObjectProperty*> custom = m_customProperties;
    clearInstanceRange();
    m_instanceClass = parent->m_instanceClass;
    qz::container::TinyVector<bool> kept;
    kept.resize(old.size(), false);
    for (std::uint32_t i = 0; i < parent->m_instanceProperties.size(); ++i)
    {
        ObjectProperty* shared = parent->m_instanceProperties[i];
        ObjectProperty* chosen = shared;
        std::uint32_t flags = 0;
        // A value this type set itself survives when the new class still has it.
        for (std::uint32_t j = 0; j < old.size(); ++j)
        {
            const bool own = parentOld.find(old[j]) == parentOld.end();
            if (own && !kept[j] && sameNameAndKind(*old[j], *shared))
            {
                chosen = old[j]->createContainer(getNumProperties(), nullptr);
                flags = oldFlags[j];
                kept[j] = true;
                break;
            }
        }
        appendProperty(chosen, flags);
        m_instanceProperties.pushBack(chosen);
        m_instancePropertyClassIndexes.pushBack(parent->m_instancePropertyClassIndexes[i]);
    }
    moveCustomPropertiesToTheEnd(custom);
    for (std::uint32_t c = 0; c < m_children.size(); ++c)
        m_children[c]->rebaseOnParent(old);
    for (std::uint32_t j = 0; j < old.size(); ++j)
    {
        if (parentOld.find(old[j]) == parentOld.end())
            delete old[j];
    }
}

void TypeBase::copyPropertiesFrom(TypeBase* parent)
{
    if (parent == nullptr)
        return;
    for (std::uint32_t i = 0; i < parent->m_instanceProperties.size(); ++i)
    {
        ObjectProperty* shared = parent->m_instanceProperties[i];
        if (!appendProperty(shared, 0))
            continue;
        m_instanceProperties.pushBack(shared);
        m_instancePropertyClassIndexes.pushBack(parent->m_instancePropertyClassIndexes[i]);
    }
    for (std::uint32_t i = 0; i < parent->m_customProperties.size(); ++i)
    {
        ObjectProperty* theirs = parent->m_customProperties[i];
        ObjectProperty* mine = createCustomProperty(theirs->getValueType(), theirs->getName(), nullptr,
                                                    theirs->getFlagText(), theirs->getDescription(), 1);
        if (mine != nullptr)
        {
            m_typeFlags |= TYPE_COPYING_VALUES;
            theirs->copyValue(parent, *mine, this, true);
            m_typeFlags &= ~TYPE_COPYING_VALUES;
        }
    }
    const std::int32_t first = treeNodePropertyCount();
    const std::int32_t count = std::min(getClassPropertyCount(), parent->getClassPropertyCount());
    m_typeFlags |= TYPE_COPYING_VALUES;
    for (std::int32_t i = first; i < count; ++i)
    {
        ObjectProperty* property = getProperty(i);
        if (property == nullptr || i == namePropertyIndex() || i == typeScriptPropertyIndex() ||
            (property->getFlags() & ObjectProperty::FLAG_NO_EDIT) != 0)
            continue;
        property->copyValue(parent, *property, this, true);
        setPropertyFlags(i, getPropertyFlags(i) & ~PROPERTY_CUSTOMIZED);
    }
    m_typeFlags &= ~TYPE_COPYING_VALUES;
}

void TypeBase::copyComponentTypesFrom(TypeBase* parent)
{
    if (parent == nullptr)
        return;
    for (std::uint32_t i = 0; i < parent->m_componentTypes.size(); ++i)
        addComponentType(parent->m_componentTypes[i].type, true, false);
}

void TypeBase::inheritFrom(TypeBase* parent)
{
    if (parent == nullptr)
        return;
    m_instanceClass = parent->m_instanceClass;
    copyFlagsFrom(*parent);
    copyComponentTypesFrom(parent);
    copyPropertiesFrom(parent);
}

void TypeBase::resetTypePropertyValue(const qz::string::DynamicString& name)
{
    ObjectProperty* property = findPropertyByName(name);
    if (property == nullptr)
    {
        qz::string::TemporaryHeapString text("Cannot reset property: no property with name ");
        text.appendText(name.getChars());
        text.appendText(" found");
        dropText(text);
        return;
    }
    const std::int32_t index = property->getIndex();
    setPropertyFlags(index, getPropertyFlags(index) & ~PROPERTY_CUSTOMIZED);
    TypeBase* parent = getParentType();
    if (parent != nullptr)
    {
        if (ObjectProperty* theirs = parent->findPropertyByName(name))
        {
            if (theirs != property)
            {
                const std::uint32_t saved = m_typeFlags;
                m_typeFlags |= TYPE_RECEIVING_INHERITED;
                theirs->copyValue(parent, *property, this, true);
                m_typeFlags = saved;
            }
            if (m_scriptDirtyState == 0)
                m_scriptDirtyState = 1;
            return;
        }
        qz::string::TemporaryHeapString text("Cannot reset property: no property with name ");
        text.appendText(name.getChars());
        text.appendText(" found in parent");
        dropText(text);
    }
    ObjectProperty* defaults = property->createContainer(index, nullptr);
    if (defaults == nullptr)
        return;
    const std::uint32_t saved = m_typeFlags;
    m_typeFlags |= TYPE_COPYING_VALUES;
    defaults->copyValue(nullptr, *property, this, true);
    m_typeFlags = saved;
    delete defaults;
    onPropertyChanged(index);
    setPropertyFlags(index, getPropertyFlags(index) & ~PROPERTY_CUSTOMIZED);
}

void TypeBase::resetInstancePropertyValue(InstanceBase* instance, const qz::string::DynamicString& name)
{
    if (instance == nullptr)
        return;
    ObjectProperty* property = findPropertyByName(name);
    ObjectProperty* target = instance->findPropertyByName(name);
    if (property != nullptr && isInstanceRange(property->getIndex()) && target != nullptr)
    {
        instance->onPropertyChanged(target->getIndex());
        const std::uint32_t i = static_cast<std::uint32_t>(property->getIndex() - getClassPropertyCount());
        const std::int32_t classIndex = m_instancePropertyClassIndexes[i];
        ObjectProperty* classProperty = instance->getProperty(classIndex);
        if (classProperty == nullptr)
            return;
        const std::uint32_t flags = instance->getPropertyFlags(classIndex);
        m_instanceProperties[i]->copyValue(this, *classProperty, instance, true);
        instance->setPropertyFlags(classIndex, flags & ~PROPERTY_CUSTOMIZED);
        return;
    }
    if (target == nullptr)
    {
        qz::string::TemporaryHeapString text("Cannot reset property: no property with name ");
        text.appendText(name.getChars());
        text.appendText(" found");
        dropText(text);
        return;
    }
    ObjectProperty* defaults = target->createContainer(target->getIndex(), nullptr);
    if (defaults == nullptr)
        return;
    defaults->copyValue(nullptr, *target, instance, true);
    delete defaults;
    instance->onPropertyChanged(target->getIndex());
    instance->setPropertyFlags(target->getIndex(), instance->getPropertyFlags(target->getIndex()) & ~PROPERTY_CUSTOMIZED);
}

void TypeBase::assignTypeInstancePropertiesFromInstance(InstanceBase* instance)
{
    if (instance == nullptr)
    {
        qz::string::TemporaryHeapString text("Null param given. Cannot assing instance properties for type: ");
        text.appendText(m_name.getChars());
        text.appendChar('.');
        dropText(text);
        return;
    }
    constexpr std::uint32_t excluded = ObjectProperty::FLAG_NO_EDIT | ObjectProperty::FLAG_NO_SAVE |
                                       ObjectProperty::FLAG_EXCLUDE_FROM_TYPE | ObjectProperty::FLAG_NO_EDITOR_SAVE;
    for (std::uint32_t i = 0; i < m_instanceProperties.size(); ++i)
    {
        ObjectProperty* container = m_instanceProperties[i];
        ObjectProperty* source = instance->findPropertyByName(container->getName());
        if (source == nullptr || ((source->getFlags() | container->getFlags()) & excluded) != 0)
            continue;
        // The write may replace a shared container: the index stays, the object may not.
        const std::int32_t index = container->getIndex();
        const std::uint32_t flags = getPropertyFlags(index);
        const bool copied = source->copyValue(instance, *container, this, false);
        setPropertyFlags(index, copied ? (flags | PROPERTY_CUSTOMIZED) : getPropertyFlags(index));
    }
}

void TypeBase::setInstancePropertyNoNetSyncFlag(const qz::string::DynamicString& name, bool on)
{
    ObjectProperty* property = findPropertyByName(name);
    if (property == nullptr)
        return;
    const std::int32_t index = property->getIndex();
    const std::uint32_t flags = on ? (getPropertyFlags(index) | PROPERTY_NO_NET_SYNC_MARK)
                                   : (getPropertyFlags(index) & ~PROPERTY_NO_NET_SYNC_MARK);
    setPropertyFlags(index, flags);
    m_typeFlags |= TYPE_RESAVE_REQUESTED;
    m_scriptDirtyState = 2;
    for (std::uint32_t i = 0; i < m_propertyFlagOverrides.size(); ++i)
    {
        if (m_propertyFlagOverrides[i].name == name)
        {
            m_propertyFlagOverrides[i].flags = flags;
            return;
        }
    }
    m_propertyFlagOverrides.pushBack(FlagOverride{name, flags});
}

// ---- Component types --------------------------------------------------------------------

bool TypeBase::addComponentType(handle::UH type, bool inherited, bool propagate)
{
    if (findComponentType(type))
        return false;
    if (!m_componentTypes.pushBack(ComponentType{type, inherited ? ENTRY_INHERITED : 0u}))
        return false;
    setNodeFlag(objectbase::CLASS_FLAG_EDITOR_HIERARCHY_SYNC_DIRTY, true);
    if (propagate)
    {
        for (std::uint32_t i = 0; i < m_children.size(); ++i)
            m_children[i]->addComponentType(type, true, true);
    }
    return true;
}

bool TypeBase::removeComponentType(handle::UH type, bool fromParent, bool propagate)
{
    ComponentType* match = nullptr;
    for (std::uint32_t i = 0; i < m_componentTypes.size(); ++i)
    {
        ComponentType& entry = m_componentTypes[i];
        if (entry.type == type && (!fromParent || (entry.flags & ENTRY_INHERITED) != 0))
        {
            match = &entry;
            break;
        }
    }
    if (match == nullptr)
    {
        if (fromParent)
            m_removedInheritedComponentTypes.remove(type);
        return false;
    }
    if (!fromParent && (match->flags & ENTRY_INHERITED) != 0 &&
        m_removedInheritedComponentTypes.find(type) == m_removedInheritedComponentTypes.end())
        m_removedInheritedComponentTypes.pushBack(type);
    m_componentTypes.erase(match);
    setNodeFlag(objectbase::CLASS_FLAG_EDITOR_HIERARCHY_SYNC_DIRTY, true);
    if (propagate)
    {
        for (std::uint32_t i = 0; i < m_children.size(); ++i)
            m_children[i]->removeComponentType(type, true, true);
    }
    return true;
}

std::int32_t TypeBase::getNumComponentTypes() const
{
    return static_cast<std::int32_t>(m_componentTypes.size());
}

handle::UH TypeBase::getComponentType(std::int32_t index) const
{
    return index >= 0 && static_cast<std::uint32_t>(index) < m_componentTypes.size()
               ? m_componentTypes[static_cast<std::uint32_t>(index)].type
               : handle::UH_NONE;
}

bool TypeBase::isComponentTypeInherited(std::int32_t index) const
{
    return index >= 0 && static_cast<std::uint32_t>(index) < m_componentTypes.size() &&
           (m_componentTypes[static_cast<std::uint32_t>(index)].flags & ENTRY_INHERITED) != 0;
}

bool TypeBase::findComponentType(handle::UH type) const
{
    for (std::uint32_t i = 0; i < m_componentTypes.size(); ++i)
    {
        if (m_componentTypes[i].type == type)
            return true;
    }
    return false;
}

bool TypeBase::isComponentTypeHidden(handle::UH type) const
{
    for (std::uint32_t i = 0; i < m_componentTypes.size(); ++i)
    {
        if (m_componentTypes[i].type == type)
            return (m_componentTypes[i].flags & ENTRY_HIDDEN) != 0;
    }
    return false;
}

std::shared_ptr<ComponentTypeUHIterator> TypeBase::getComponentTypeUHIterator() const
{
    return std::make_shared<ComponentTypeUHIterator>(m_self);
}

handle::UH ComponentTypeUHIterator::next()
{
    const TypeBase* type = m_type != nullptr ? *m_type : nullptr;
    if (type == nullptr || m_index >= type->getNumComponentTypes())
        return handle::UH_NONE;
    return type->getComponentType(m_index++);
}

void TypeBase::resetScriptState()
{
    m_typeFlags &= ~TYPE_SCRIPT_PENDING;
    m_scriptDirtyState = 0;
    for (std::uint32_t i = 0; i < m_componentTypes.size(); ++i)
    {
        if ((m_componentTypes[i].flags & ENTRY_INHERITED) == 0)
            m_componentTypes[i].flags |= ENTRY_OWN_AT_RESET;
    }
}

const TypeBase* TypeBase::findCommonAncestorType(const TypeBase* a, const TypeBase* b)
{
    const TypeBase* chainA[MAX_TYPE_DEPTH];
    const TypeBase* chainB[MAX_TYPE_DEPTH];
    std::int32_t countA = 0;
    std::int32_t countB = 0;
    for (const TypeBase* t = a; t != nullptr && countA < MAX_TYPE_DEPTH; t = t->getParentType())
        chainA[countA++] = t;
    for (const TypeBase* t = b; t != nullptr && countB < MAX_TYPE_DEPTH; t = t->getParentType())
        chainB[countB++] = t;
    const TypeBase* common = nullptr;
    while (countA > 0 && countB > 0 && chainA[countA - 1] == chainB[countB - 1])
    {
        common = chainA[countA - 1];
        --countA;
        --countB;
    }
    return common;
}

bool TypeBase::conflictsWithComponentType(const TypeBase* other) const
{
    if (other == nullptr)
        return false;
    if (getAllowMultipleInstances() && other->getAllowMultipleInstances())
        return false;
    const TypeBase* common = findCommonAncestorType(this, other);
    return common == nullptr || !common->getAllowMultipleInstances();
}

TypeBase* TypeBase::getConflictingComponentType(handle::UH type, std::int32_t n) const
{
    const objectbase::ObjectManager* manager = getObjectManager();
    if (manager == nullptr)
        return nullptr;
    const TypeBase* wanted = cast(manager->getObjectByUH(type));
    if (wanted == nullptr)
        return nullptr;
    for (std::uint32_t i = 0; i < m_componentTypes.size(); ++i)
    {
        TypeBase* entry = cast(manager->getObjectByUH(m_componentTypes[i].type));
        if (entry != nullptr && entry->conflictsWithComponentType(wanted) && n-- == 0)
            return entry;
    }
    return nullptr;
}

bool TypeBase::checkForDuplicateName(const qz::string::DynamicString& name) const
{
    if (name.isEmpty() || name == m_name)
        return true;
    const objectbase::ObjectManager* manager = getObjectManager();
    return manager == nullptr || manager->findObjectByName(name) == nullptr;
}

bool TypeBase::inheritsFromType(const TypeBase* type) const
{
    for (const TypeBase* t = this; t != nullptr; t = t->getParentType())
    {
        if (t == type)
            return true;
    }
    return false;
}

bool TypeBase::inheritsFromTypeName(const qz::string::DynamicString& name) const
{
    for (const TypeBase* t = this; t != nullptr; t = t->getParentType())
    {
        if (t->m_name == name)
            return true;
    }
    return false;
}

// ---- Making objects ---------------------------------------------------------------------

ITypeModifier* TypeBase::getTypeModifier() const
{
    const TypeEnv* env = findTypeEnv(getEnvironment());
    return env != nullptr ? env->typeModifier : nullptr;
}

InstanceBase* TypeBase::newInstanceObject(objectbase::ObjectManager* manager)
{
    if (manager == nullptr)
        return nullptr;
    const std::uint32_t classId = getInstanceClassId();
    objectbase::IObject* object = manager->createObject(classId);
    InstanceBase* instance = InstanceBase::cast(object);
    // Something that is not an instance is of no use here, and is not left behind.
    if (object != nullptr && instance == nullptr)
        manager->deleteObject(object);
    return instance;
}

void TypeBase::giveDefaultName(InstanceBase* object) const
{
    if (m_defaultInstanceName.isEmpty())
        return;
    const objectbase::ObjectManager* manager = object->getObjectManager();
    ObjectProperty* nameProperty = object->findPropertyByName(qz::string::DynamicString("Name"));
    if (manager == nullptr || nameProperty == nullptr)
        return;
    // Only instances bear names that count here; types and resources do not block one.
    const objectbase::ObjectClass* instances = InstanceBase::getStaticObjectClass();
    qz::string::DynamicString name = m_defaultInstanceName;
    for (std::uint32_t number = 1; manager->findObjectByName(name, instances) != nullptr; ++number)
    {
        if (number == 1)
        {
            qz::string::TemporaryHeapString text("Some object already exist with the DefaultInstanceName: \"");
            text.appendText(m_defaultInstanceName.getChars());
            text.appendText("\". Cannot set DefaultInstanceName to the new instance. Trying a name with added number.");
            dropText(text);
        }
        const std::string numbered = std::string(m_defaultInstanceName.getChars()) + std::to_string(number);
        name = qz::string::DynamicString(numbered.c_str());
    }
    nameProperty->setDynamicString(object, name);
}

InstanceBase* TypeBase::createNewInstanceOrComponent(objectbase::ObjectManager* manager, InstanceBase* owner)
{
    return createObject(manager, owner, 0);
}

InstanceBase* TypeBase::createObject(objectbase::ObjectManager* manager, InstanceBase* owner, std::int32_t depth)
{
    if (manager == nullptr || m_instanceClass == nullptr || manager->getFactory(getInstanceClassId()) == nullptr)
        return nullptr;
    InstanceBase* object = newInstanceObject(manager);
    if (object == nullptr)
        return nullptr;
    object->setTypeUH(getUnifiedHandle());
    giveDefaultName(object);
    object->setFlags(object->getObjectClass()->getFlags());
    qz::container::Vector<handle::UH> componentTypes;
    for (std::uint32_t i = 0; i < m_componentTypes.size(); ++i)
        componentTypes.pushBack(m_componentTypes[i].type);
    if (ITypeModifier* modifier = getTypeModifier())
        modifier->modify(this, object, componentTypes);
    for (std::uint32_t i = 0; i < componentTypes.size(); ++i)
        assignComponentAtDepth(manager, object, componentTypes[i], depth + 1);
    if (owner != nullptr)
    {
        if (ComponentBase* component = ComponentBase::cast(object))
            owner->addComponent(component);
    }
    for (std::uint32_t i = 0; i < m_instanceProperties.size(); ++i)
    {
        const std::int32_t classIndex = m_instancePropertyClassIndexes[i];
        ObjectProperty* target = object->getProperty(classIndex);
        if (target == nullptr)
            continue;
        m_instanceProperties[i]->copyValue(this, *target, object, true);
        object->setPropertyFlags(classIndex, object->getPropertyFlags(classIndex) & ~PROPERTY_CUSTOMIZED);
    }
    if (isGameAbstractType())
    {
        qz::string::TemporaryHeapString text("Created instance from type that was supposed to be abstract (");
        text.appendString(object->describeForLog());
        text.appendText(")!");
        dropText(text);
    }
    return object;
}

treebase::IEditableObjectTreeNode* TypeBase::createNewInstance(objectbase::ObjectManager* manager)
{
    InstanceBase* object = createObject(manager, nullptr, 0);
    if (object != nullptr)
    {
        if (ITypeModifier* modifier = getTypeModifier())
            modifier->onInstanceCreated(object);
    }
    return object;
}

ComponentBase* TypeBase::createNewComponent(objectbase::ObjectManager* manager, InstanceBase* owner)
{
    if (owner == nullptr)
        return nullptr;
    InstanceBase* object = createObject(manager, owner, 0);
    if (object == nullptr)
        return nullptr;
    ComponentBase* component = ComponentBase::cast(object);
    if (component == nullptr)
    {
        InstanceBase::deleteInstanceNow(object);
        return nullptr;
    }
    if (ITypeModifier* modifier = getTypeModifier())
        modifier->onComponentCreated(component);
    return component;
}

ComponentBase* TypeBase::assignInstanceComponent(objectbase::ObjectManager* manager, InstanceBase* object,
                                                 handle::UH type)
{
    return assignComponentAtDepth(manager, object, type, 1);
}

ComponentBase* TypeBase::assignComponentAtDepth(objectbase::ObjectManager* manager, InstanceBase* object,
                                                handle::UH type, std::int32_t depth)
{
    if (manager == nullptr || object == nullptr || depth > MAX_COMPONENT_DEPTH)
        return nullptr;
    TypeBase* componentType = cast(manager->getObjectByUH(type));
    if (componentType == nullptr)
    {
        qz::string::TemporaryHeapString text("Could not assign component to instance ");
        text.appendString(object->describeForLog());
        text.appendText(". Component type UH produced NULL object or something else than component type");
        dropText(text);
        return nullptr;
    }
    if (componentType->isOfClass(DummyTypeHolder::getStaticObjectClass()))
        return nullptr;
    InstanceBase* made = componentType->createObject(manager, object, depth);
    if (made == nullptr)
        return nullptr;
    ComponentBase* component = ComponentBase::cast(made);
    if (component == nullptr)
    {
        InstanceBase::deleteInstanceNow(made);
        return nullptr;
    }
    if (ITypeModifier* modifier = componentType->getTypeModifier())
        modifier->onComponentCreated(component);
    component->setComponentFlags(component->getComponentFlags() | ComponentBase::COMPONENT_FROM_TYPE);
    return component;
}

// ---- Settings ---------------------------------------------------------------------------

void TypeBase::extensionHook(objectbase::IObject*) {}

std::uint32_t TypeBase::getStaticTypeChecksum() const
{
    return 0;
}

void TypeBase::requestResave()
{
    m_typeFlags |= TYPE_RESAVE_REQUESTED;
    m_scriptDirtyState = 2;
}

bool TypeBase::isAbstractType() const
{
    return (getFlags() & objectbase::CLASS_FLAG_EDITOR_ABSTRACT) != 0;
}

bool TypeBase::isGameAbstractType() const
{
    return (getFlags() & objectbase::CLASS_FLAG_GAME_ABSTRACT) != 0;
}

bool TypeBase::getAllowMultipleInstances() const
{
    return (getFlags() & objectbase::CLASS_FLAG_ALLOW_MULTIPLE_INSTANCES) != 0;
}

void TypeBase::setAbstractTypeValue(bool on)
{
    setNodeFlag(objectbase::CLASS_FLAG_EDITOR_ABSTRACT, on);
}

void TypeBase::setGameAbstractTypeValue(bool on)
{
    setNodeFlag(objectbase::CLASS_FLAG_GAME_ABSTRACT, on);
}

void TypeBase::setAllowMultipleInstances(bool on)
{
    setNodeFlag(objectbase::CLASS_FLAG_ALLOW_MULTIPLE_INSTANCES, on);
}

std::uint32_t TypeBase::getInstanceClassId() const
{
    return m_instanceClass != nullptr ? m_instanceClass->getClassId() : objectbase::makeClassId("badd");
}

TypeBase* TypeBase::getParentType() const
{
    return cast(dynamic_cast<objectbase::IObject*>(getParent()));
}

void TypeBase::setNameValue(const qz::string::DynamicString& name)
{
    setName(name);
    // The manager's sorted list and its hash no longer hold.
    if (TypeManager* manager = getTypeManager())
        manager->markTypeListChanged();
}

TypeManager* TypeBase::getTypeManager() const
{
    const TypeEnv* env = findTypeEnv(getEnvironment());
    return env != nullptr ? env->typeManager : nullptr;
}

void TypeBase::swapChildren(std::int32_t a, std::int32_t b)
{
    const auto count = static_cast<std::int32_t>(m_children.size());
    if (a < 0 || b < 0 || a >= count || b >= count)
        return;
    std::swap(m_children[static_cast<std::uint32_t>(a)], m_children[static_cast<std::uint32_t>(b)]);
}

void TypeBase::setNameThroughProperty(const qz::string::DynamicString& name)
{
    if (ObjectProperty* property = getProperty(namePropertyIndex()))
        property->setDynamicString(this, name);
}

void TypeBase::setTypeScript(const qz::string::DynamicString& name)
{
    if (!name.isEmpty())
        m_typeScript = name;
}

TypeBase* TypeBase::cast(objectbase::IObject* object)
{
    if (object == nullptr || !object->getObjectClass()->isOfClass(getStaticObjectClass()))
        return nullptr;
    return static_cast<TypeBase*>(object);
}

QZ_REFLECT(TypeBase, "Type", 2, "engine.base.typebase", "")
{
    using T = TypeBase;
    r.property("Name", &T::getNameValue, &T::setNameValue, qz::string::DynamicString(), "ExcludeFromType");
    r.property("TypeScript", &T::getTypeScript, &T::setTypeScript, qz::string::DynamicString(),
               "NoSave|EditorHint_FilenameNew|EditorHint_FilenameExt_qzt");
    r.property("AbstractType", &T::getAbstractTypeValue, &T::setAbstractTypeValue, false, "Editor_Debug");
    r.property("GameAbstractType", &T::getGameAbstractTypeValue, &T::setGameAbstractTypeValue, false, "Editor_Debug");
    r.property("AllowMultipleInstances", &T::getAllowMultipleInstances, &T::setAllowMultipleInstances, true,
               "Editor_Debug");
    r.property("DefaultInstanceName", &T::getDefaultInstanceName, &T::setDefaultInstanceName,
               qz::string::DynamicString(), "");
    r.property("TypeFileName", &T::getTypeFileName, &T::setTypeFileName, qz::string::DynamicString(),
               "Editor_DevDebug");
    TypeBase::registerLuaFunctions(r.getLuaState());
}

} // namespace qz::engine::base::typebase
