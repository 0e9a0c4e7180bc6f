#include "qz/engine/base/resourcebase/ResourceManager.h"

#include "qz/engine/base/GUID.h"
#include "qz/engine/base/objectbase/ClassId.h"
#include "qz/engine/base/objectbase/ObjectClass.h"
#include "qz/engine/base/objectbase/ObjectManager.h"
#include "qz/engine/base/resourcebase/ResourceBase.h"
#include "qz/engine/base/resourcebase/ResourceIterator.h"

namespace qz::engine::base::resourcebase {

const std::uint32_t ResourceManager::BASE_CLASS_ID = objectbase::makeClassId("ResB");

namespace {

/// Node flag bits that a new resource's word takes from its old one and that it gets.
constexpr std::uint32_t KEPT_NODE_FLAGS = objectbase::CLASS_FLAG_CONSTRUCT_CALLED;
constexpr std::uint32_t NEW_RESOURCE_NODE_FLAGS = objectbase::CLASS_FLAG_MAGIC_CHECK;

/// The text after the last '.', or null when there is no '.' or a '/' follows it.
const char* extensionOf(const char* fileName, std::uint32_t& length)
{
    if (fileName == nullptr)
        return nullptr;
    const char* dot = std::strrchr(fileName, '.');
    if (dot == nullptr || std::strchr(dot, '/') != nullptr)
        return nullptr;
    length = static_cast<std::uint32_t>(std::strlen(dot + 1));
    return dot + 1;
}

} // namespace

ResourceManager::ResourceManager(objectbase::ObjectManager* objectManager) : m_objectManager(objectManager) {}

ResourceManager::~ResourceManager() = default;

void ResourceManager::addResourceExtension(const char* extension, std::uint32_t classId)
{
    if (extension == nullptr)
        return;
    const std::size_t length = std::strlen(extension);
    for (const ResourceExtension& entry : m_extensions)
    {
        if (entry.extension.getLength() == length && std::memcmp(entry.extension.getChars(), extension, length) == 0)
            return;
    }
    ResourceExtension entry;
    entry.extension.appendText(extension);
    entry.classId = classId;
    m_extensions.pushBack(entry);
}

const ResourceManager::ResourceExtension* ResourceManager::findExtensionOf(const char* fileName) const
{
    std::uint32_t length = 0;
    const char* extension = extensionOf(fileName, length);
    if (extension == nullptr)
        return nullptr;
    for (const ResourceExtension& entry : m_extensions)
    {
        if (entry.extension.getLength() == length && std::memcmp(entry.extension.getChars(), extension, length) == 0)
            return &entry;
    }
    return nullptr;
}

std::uint32_t ResourceManager::getResourceClassByFilename(const char* fileName) const
{
    const ResourceExtension* entry = findExtensionOf(fileName);
    return entry != nullptr ? entry->classId : BASE_CLASS_ID;
}

ResourceBase* ResourceManager::manuallyAddFile(const qz::string::DynamicString& fileName)
{
    const ResourceExtension* entry = findExtensionOf(fileName.getChars());
    if (entry == nullptr)
        return nullptr;
    return createNewResource(entry->classId, fileName, true);
}

ResourceBase* ResourceManager::createNewResource(std::uint32_t classId, const qz::string::DynamicString& fileName,
                                                 bool assignNameGUID)
{
    if (m_objectManager == nullptr)
        return nullptr;
    objectbase::IObject* object = m_objectManager->createObject(classId);
    if (object == nullptr)
        return nullptr;
    auto* resource = dynamic_cast<ResourceBase*>(object);
    if (resource == nullptr)
    {
        // The id names a class that is no resource: nothing may keep the object.
        m_objectManager->deleteObject(object);
        return nullptr;
    }

    resource->setName(fileName);
    resource->setFileName(fileName);
    const std::uint32_t oldFlags = resource->getFlags();
    resource->setFlags((resource->getObjectClass()->getFlags() & ~KEPT_NODE_FLAGS) | (oldFlags & KEPT_NODE_FLAGS) |
                       NEW_RESOURCE_NODE_FLAGS);
    m_resourcesByFileName[fileName] = resource->getUnifiedHandle();

    const GUID nameGUID =
        GUID::fromName(fileName.getChars(), static_cast<std::uint32_t>(resource->getObjectClass()->getKind()));
    if (treebase::IEditableObjectTreeNode* holder = m_objectManager->getObjectByGUID(nameGUID))
    {
        if (holder == resource)
            return resource;
        // A stand-in for the missing resource gives way to it; any other object keeps its
        // GUID and the new resource stays as it was made.
        if (!holder->isResourcePlaceholder())
            return resource;
        m_objectManager->deleteObject(holder);
    }
    if (assignNameGUID)
    {
        const GUID noted = resource->getGUID();
        resource->onCreatedForFile();
        if (resource->getGUID() == noted)
            m_objectManager->changeObjectGUID(resource, nameGUID);
    }

    // A resource just made and named counts as unchanged since it was read.
    const std::int32_t count = resource->getNumProperties();
    for (std::int32_t index = 0; index < count; ++index)
        resource->setPropertyFlags(index,
                                   resource->getPropertyFlags(index) & ~ResourceBase::PROPERTY_CHANGED);
    m_resourcesChanged.emit();
    return resource;
}

void ResourceManager::deleteResource(ResourceBase* resource)
{
    if (resource == nullptr)
        return;
    auto entry = m_resourcesByFileName.find(resource->getFileName());
    // Another resource of the same file name may have taken the entry over: it stays.
    if (entry != m_resourcesByFileName.end() && entry->second == resource->getUnifiedHandle())
        m_resourcesByFileName.erase(entry);
    if (m_objectManager != nullptr)
        m_objectManager->deleteObject(resource);
    m_resourcesChanged.emit();
}

ResourceBase* ResourceManager::getResourceByUH(handle::UH uh) const
{
    if (m_objectManager == nullptr)
        return nullptr;
    return dynamic_cast<ResourceBase*>(m_objectManager->getObjectByUH(uh));
}

ResourceBase* ResourceManager::findResourceByFileName(const qz::string::DynamicString& fileName) const
{
    auto entry = m_resourcesByFileName.find(fileName);
    return entry != m_resourcesByFileName.end() ? getResourceByUH(entry->second) : nullptr;
}

qz::lang::SharedPointer<ResourceIterator> ResourceManager::getResourcesOfClass(std::uint32_t classId) const
{
    if (m_objectManager == nullptr)
        return qz::lang::SharedPointer<ResourceIterator>();
    return qz::lang::SharedPointer<ResourceIterator>(new ResourceIterator(*m_objectManager, classId));
}

} // namespace qz::engine::base::resourcebase
