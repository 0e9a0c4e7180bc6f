#include "qz/engine/base/typebase/TypeManager.h"

#include "qz/engine/base/GUIDGenerator.h"
#include "qz/engine/base/StaticObjectInitializer.h"
#include "qz/engine/base/objectbase/ObjectClass.h"
#include "qz/engine/base/objectbase/ObjectManager.h"
#include "qz/engine/base/typebase/DummyTypeHolder.h"
#include "qz/engine/base/typebase/GenericType.h"
#include "qz/engine/base/typebase/TypeBase.h"
#include "qz/engine/base/typebase/TypeRoot.h"

#include <algorithm>
#include <cstring>

namespace qz::engine::base::typebase {

using qz::string::DynamicString;

treebase::IEditableObjectTreeNode* TypeManager::DummyObjectFactory::createDummy(const GUID& guid)
{
    return m_manager->createDummyTypeHolder(guid);
}

TypeManager::TypeManager(qz::file::FileManager* fileManager, TypeRoot* typeRoot, objectbase::ObjectManager* objectManager,
                         GUIDGenerator* guidGenerator)
    : m_objectManager(objectManager), m_guidGenerator(guidGenerator), m_typeRoot(typeRoot),
      m_fileManager(fileManager), m_dummyObjectFactory(new DummyObjectFactory(this))
{
    m_typeScriptStack.pushBack(DynamicString::constructStatic("default"));
    m_objectManager->addDummyObjectFactory(m_dummyObjectFactory);
}

TypeManager::~TypeManager()
{
    *m_self = nullptr;
    if (!m_objectManager->getDummyObjectFactories().empty())
        m_objectManager->removeDummyObjectFactory(m_dummyObjectFactory);
    m_typeList.clearAndFree();
    m_deletedTypeRecords.clearAndFree();
    m_dummyTypeGUIDs.clearAndFree();
    delete m_dummyObjectFactory;
}

// ---- Lookups ------------------------------------------------------------------------------

TypeBase* TypeManager::findTypeByName(const DynamicString& name) const
{
    return TypeBase::cast(m_objectManager->findObjectByName(name));
}

handle::UH TypeManager::findTypeUHByName(const DynamicString& name) const
{
    const treebase::IEditableObjectTreeNode* type =
        m_objectManager->findObjectByName(name, TypeBase::getStaticObjectClass());
    return type != nullptr ? type->getUnifiedHandle() : handle::UH_NONE;
}

TypeBase* TypeManager::findTypeByGUID(const GUID& guid) const
{
    return TypeBase::cast(m_objectManager->getObjectByGUID(guid));
}

TypeBase* TypeManager::getTypeByUH(handle::UH uh) const
{
    if (uh == handle::UH_NONE)
        return nullptr;
    return TypeBase::cast(m_objectManager->getObjectByUH(uh));
}

TypeBase* TypeManager::getStaticDefaultType(std::uint32_t classId) const
{
    const auto found = m_staticTypes.find(classId);
    return found != m_staticTypes.end() ? found->second : nullptr;
}

handle::UH TypeManager::findDebugVisualizerType(std::uint32_t classId) const
{
    const auto found = m_debugVisualizerTypes.find(classId);
    return found != m_debugVisualizerTypes.end() ? found->second : handle::UH_NONE;
}

DummyTypeHolder* TypeManager::getDummyTypeByUH(handle::UH uh) const
{
    TypeBase* type = getTypeByUH(uh);
    if (type == nullptr || !type->isOfClass(DummyTypeHolder::getStaticObjectClass()))
        return nullptr;
    return static_cast<DummyTypeHolder*>(type);
}

DynamicString TypeManager::getLastKnownName(const GUID& guid) const
{
    const auto found = m_lastKnownTypeNames.find(guid);
    return found != m_lastKnownTypeNames.end() ? found->second : DynamicString();
}

bool TypeManager::isDeletedType(const GUID& guid) const
{
    return m_deletedTypeGUIDs.find(guid) != m_deletedTypeGUIDs.end();
}

bool TypeManager::isAnyTypeModified(const TypeBase* type) const
{
    if (type == nullptr)
        type = m_typeRoot;
    if (type == nullptr)
        return false;
    // Depth first with a list: type trees from files may be deep.
    qz::container::Vector<const TypeBase*> pending;
    if (!pending.pushBack(type))
        return false;
    while (!pending.empty())
    {
        const TypeBase* current = pending.back();
        pending.popBack();
        if (current->getModificationState() != 0)
            return true;
        for (std::int32_t i = current->getNumChildren() - 1; i >= 0; --i)
        {
            if (!pending.pushBack(current->getChild(i)))
                return false;
        }
    }
    return false;
}

void TypeManager::setStaticDefaultType(std::uint32_t classId, TypeBase* type)
{
    if (type != nullptr && type->isStaticType())
        m_staticTypes[classId] = type;
}

void TypeManager::setVisualizerType(std::uint32_t classId, handle::UH type)
{
    m_debugVisualizerTypes[classId] = type;
}

// ---- Static types -------------------------------------------------------------------------

TypeBase* TypeManager::createStaticType(objectbase::ObjectClass* objectClass, bool startsChain)
{
    const std::uint32_t classId = objectClass->getClassId();
    TypeBase* type = getStaticDefaultType(classId);
    if (type == nullptr)
    {
        if (startsChain)
        {
            type = createTypeObject(GenericType::getStaticObjectClass()->getClassId(), objectClass->getName(),
                                    m_typeRoot, true);
            if (type != nullptr)
                type->setInstanceClass(objectClass, false);
        }
        else
        {
            objectbase::ObjectClass* parentClass = objectClass->getParentClass();
            TypeBase* parent = parentClass != nullptr ? getStaticDefaultType(parentClass->getClassId()) : nullptr;
            if (parent == nullptr && parentClass != nullptr)
            {
                // The parent class's own creation makes its type first.
                for (const auto& registration : StaticObjectInitializer::getInstance()->getTypeRegistrations())
                {
                    if (registration.objectClass == parentClass)
                    {
                        registration.function(*this);
                        break;
                    }
                }
                parent = getStaticDefaultType(parentClass->getClassId());
                // A class without a declared static type still gets one, under its parent's.
                if (parent == nullptr)
                    parent = createStaticType(parentClass, false);
            }
            if (parent == nullptr)
                return nullptr;
            type = inheritNewType(objectClass->getName(), parent, true);
            if (type != nullptr)
                type->setInstanceClass(objectClass, false);
        }
        if (type == nullptr)
            return nullptr;
        m_staticTypes[classId] = type;
        type->setStringFlags(objectClass->getFlagText().getChars(), true);
    }
    type->resetModificationState();
    return type;
}

// ---- Creation -----------------------------------------------------------------------------

TypeBase* TypeManager::inheritNewType(const DynamicString& name, TypeBase* parent, bool isStatic)
{
    if (parent == nullptr)
        return nullptr;
    // Type names are never freed.
    const DynamicString permanentName = DynamicString::constructPermanentCopy(name);
    TypeBase* type = createTypeObject(parent->getObjectClass()->getClassId(), permanentName, parent, isStatic);
    if (type == nullptr)
        return nullptr;
    type->inheritFrom(parent);
    return type;
}

TypeBase* TypeManager::inheritNewType(const DynamicString& name, const DynamicString& parentName, bool isStatic)
{
    TypeBase* parent = TypeBase::cast(m_objectManager->findObjectByName(parentName));
    if (parent == nullptr)
    {
        m_lastError = std::string("No base type found when trying to create type \"") + name.getChars() +
                      "\", requested base type was: " + parentName.getChars();
        return nullptr;
    }
    return inheritNewType(name, parent, isStatic);
}

TypeBase* TypeManager::createTypeObject(std::uint32_t typeClassId, const DynamicString& name, TypeBase* parent,
                                        bool isStatic)
{
    if (m_objectManager->findObjectByName(name) != nullptr)
        return nullptr;
    TypeBase* type = createTypeObjectByClassId(typeClassId);
    if (type == nullptr)
        return nullptr;
    type->setNameThroughProperty(name);
    const GUID guid = m_guidGenerator->generateTypeGUID(name.getChars(), type->getObjectClass()->getKind(), isStatic);
    m_objectManager->changeObjectGUID(type, guid);
    if (parent != nullptr)
        parent->addChild(type);
    if (isStatic)
    {
        type->setTypeFlags(type->getTypeFlags() | TypeBase::TYPE_STATIC);
    }
    else
    {
        type->setTypeFlags(type->getTypeFlags() & ~TypeBase::TYPE_STATIC);
        type->setTypeScript(getCurrentTypeScript());
    }
    eraseDeletedTypeRecord(type->getGUID());
    return type;
}

TypeBase* TypeManager::createTypeObjectByClassId(std::uint32_t classId)
{
    objectbase::IObject* object = m_objectManager->createObject(classId);
    TypeBase* type = TypeBase::cast(object);
    if (type == nullptr)
    {
        m_objectManager->deleteObject(object);
        return nullptr;
    }
    if (!m_typeList.pushBack(type))
    {
        m_objectManager->deleteObject(type);
        return nullptr;
    }
    m_typeListSorted = false;
    return type;
}

TypeBase* TypeManager::modifyStaticType(const DynamicString& name)
{
    TypeBase* type = findTypeByName(name);
    if (type == nullptr)
        return nullptr;
    type->setTypeFlags(type->getTypeFlags() | TypeBase::TYPE_MODIFIED_BY_SCRIPT);
    type->setTypeScript(getCurrentTypeScript());
    return type;
}

void TypeManager::popTypeScript()
{
    if (m_typeScriptStack.size() > 1)
        m_typeScriptStack.popBack();
}

// ---- Deletion -----------------------------------------------------------------------------

void TypeManager::deleteType(TypeBase* type)
{
    if (type == nullptr)
        return;
    while (type->getNumChildren() > 0)
        deleteType(type->getChild(0));
    m_typeListSorted = false;
    if (!m_deletingAllTypes)
    {
        TypeBase** found = m_typeList.find(type);
        if (found != m_typeList.end())
        {
            *found = m_typeList.back();
            m_typeList.popBack();
        }
        if (type->isStaticType())
        {
            for (auto it = m_staticTypes.begin(); it != m_staticTypes.end();)
                it = it->second == type ? m_staticTypes.erase(it) : std::next(it);
        }
    }
    m_objectManager->deleteObject(type);
}

void TypeManager::eraseDeletedTypeRecord(const GUID& guid)
{
    for (std::uint32_t i = 0; i < m_deletedTypeRecords.size();)
    {
        if (m_deletedTypeRecords[i].guid == guid)
            m_deletedTypeRecords.erase(m_deletedTypeRecords.begin() + i);
        else
            ++i;
    }
}

void TypeManager::recordDeletedSubtree(TypeBase* type)
{
    // Parent first, every type once; a list, since trees from files may be deep.
    qz::container::Vector<TypeBase*> pending;
    pending.pushBack(type);
    while (!pending.empty())
    {
        TypeBase* current = pending.back();
        pending.popBack();
        const GUID guid = current->getGUID();
        for (DeletedTypeRecord* record = m_deletedTypeRecords.begin(); record != m_deletedTypeRecords.end(); ++record)
        {
            if (record->guid == guid)
            {
                m_deletedTypeRecords.erase(record);
                break;
            }
        }
        const TypeBase* parent = current->getParentType();
        m_deletedTypeRecords.pushBack(DeletedTypeRecord{guid, parent != nullptr ? parent->getGUID() : GUID_NONE,
                                                        current->getName(), current->getTypeScript()});
        for (std::int32_t i = current->getNumChildren() - 1; i >= 0; --i)
            pending.pushBack(current->getChild(i));
    }
}

void TypeManager::deleteTypeAndScript(handle::UH uh)
{
    TypeBase* type = getTypeByUH(uh);
    if (type == nullptr)
        return;
    recordDeletedSubtree(type);
    deleteType(type);
}

bool TypeManager::removeNonStaticTypes(TypeBase* type)
{
    if (type == nullptr)
        return false;
    if (!type->isStaticType())
    {
        deleteType(type);
        return true;
    }
    for (std::int32_t i = 0; i < type->getNumChildren();)
        i = removeNonStaticTypes(type->getChild(i)) ? 0 : i + 1;
    return false;
}

void TypeManager::addDeletedType(const GUID& guid)
{
    m_deletedTypeGUIDs[guid] = true;
}

void TypeManager::deleteAllTypes()
{
    m_deletingAllTypes = true;
    TypeBase* components = findTypeByName(DynamicString::constructStatic("ComponentBase"));
    if (components != nullptr)
    {
        if (treebase::IObjectTreeNode* parent = components->getParent())
            parent->removeChild(components);
    }
    if (m_typeRoot != nullptr)
    {
        while (m_typeRoot->getNumChildren() > 0)
            deleteType(m_typeRoot->getChild(0));
    }
    // Component types go last.
    deleteType(components);
    m_staticTypes.clear();
    m_typeList.clear();
    m_deletingAllTypes = false;
}

void TypeManager::deleteDummyTypes()
{
    for (const GUID& guid : m_dummyTypeGUIDs)
        deleteType(findTypeByGUID(guid));
}

// ---- Missing types ------------------------------------------------------------------------

treebase::IEditableObjectTreeNode* TypeManager::createDummyTypeHolder(const GUID& guid)
{
    if (!guid.isTypeGUID())
        return nullptr;
    if (treebase::IEditableObjectTreeNode* existing = m_objectManager->getObjectByGUID(guid))
        return existing;
    objectbase::IObject* object = m_objectManager->createObject(DummyTypeHolder::getStaticObjectClass()->getClassId());
    auto* dummy = dynamic_cast<DummyTypeHolder*>(object);
    if (dummy == nullptr)
    {
        m_objectManager->deleteObject(object);
        return nullptr;
    }
    m_objectManager->changeObjectGUID(dummy, guid);
    const DynamicString name = getLastKnownName(guid);
    if (!name.isEmpty())
        dummy->setNameThroughProperty(name);
    if (!m_dummyTypeGUIDs.pushBack(guid))
    {
        m_objectManager->deleteObject(dummy);
        return nullptr;
    }
    m_lastError = std::string("This is a dummy type created to fill in for a missing type ") + name.getChars();
    return dummy;
}

void TypeManager::reportMissingTypes()
{
    if (m_missingTypeReporter == nullptr)
        return;
    qz::container::Vector<MissingTypeInfo> missing;
    for (const GUID& guid : m_dummyTypeGUIDs)
    {
        const TypeBase* type = findTypeByGUID(guid);
        if (type != nullptr && !isDeletedType(guid))
            missing.pushBack(MissingTypeInfo{guid, type->getName()});
    }
    m_missingTypeReporter->reportMissingTypes(missing);
}

// ---- Type list ----------------------------------------------------------------------------

void TypeManager::finalizeTypeList()
{
    std::sort(m_typeList.begin(), m_typeList.end(), [](const TypeBase* a, const TypeBase* b) {
        return std::strcmp(a->getName().getChars(), b->getName().getChars()) < 0;
    });
    m_typeListHash = 0;
    for (std::uint32_t i = 0; i < m_typeList.size(); ++i)
    {
        m_typeList[i]->setTypeListIndex(static_cast<std::int32_t>(i));
        const auto* name = reinterpret_cast<const unsigned char*>(m_typeList[i]->getName().getChars());
        for (std::uint32_t j = 0; name[j] != 0; ++j)
            m_typeListHash ^= static_cast<std::uint32_t>(name[j]) << ((i + j) % 24);
    }
    m_typeListSorted = true;
}

TypeBase* TypeManager::getTypeByIndex(std::int32_t index) const
{
    if (index < 0 || static_cast<std::uint32_t>(index) >= m_typeList.size())
        return nullptr;
    return m_typeList[static_cast<std::uint32_t>(index)];
}

void TypeManager::setTypeList(const qz::container::Vector<TypeBase*>& types, std::uint32_t hash)
{
    for (TypeBase* type : m_typeList)
        type->setTypeListIndex(-1);
    m_typeList.assign(types);
    for (std::uint32_t i = 0; i < m_typeList.size(); ++i)
        m_typeList[i]->setTypeListIndex(static_cast<std::int32_t>(i));
    m_typeListSorted = true;
    m_typeListHash = hash;
}

} // namespace qz::engine::base::typebase
