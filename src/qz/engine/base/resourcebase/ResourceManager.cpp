#include "qz/engine/base/resourcebase/ResourceManager.h"

#include "qz/engine/base/GUID.h"
#include "qz/engine/base/ObjectProperty.h"
#include "qz/engine/base/objectbase/ClassId.h"
#include "qz/engine/base/objectbase/ObjectClass.h"
#include "qz/engine/base/objectbase/ObjectManager.h"
#include "qz/engine/base/resourcebase/ResourceBase.h"
#include "qz/engine/base/resourcebase/DummyResourceHolder.h"
#include "qz/engine/base/resourcebase/ResourceIterator.h"
#include "qz/engine/base/resourcebase/ResourcePathNode.h"
#include "qz/engine/base/streambase/ObjectOutputStream.h"
#include "qz/file/FileManager.h"
#include "qz/script/LuaState.h"
#include "qz/script/ScriptClass.h"

#include <lua.hpp>
#include <zlib.h>

#include <cctype>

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

/// The object as a resource, by its class record (cheaper than a cross-cast on the hot
/// look-ups); null for null or an object of another class.
ResourceBase* asResource(treebase::IEditableObjectTreeNode* object)
{
    if (object == nullptr)
        return nullptr;
    const objectbase::ObjectClass* objectClass = object->getObjectClass();
    if (objectClass == nullptr || !objectClass->isOfClassId(ResourceManager::BASE_CLASS_ID))
        return nullptr;
    return static_cast<ResourceBase*>(static_cast<treebase::AbstractEditableObjectTreeNode*>(object));
}

} // namespace

ResourceManager::ResourceManager(objectbase::ObjectManager* objectManager, qz::file::FileManager* fileManager)
    : m_fileManager(fileManager), m_objectManager(objectManager),
      m_dummyObjectFactory(std::make_unique<DummyObjectFactory>(*this))
{
    if (m_objectManager != nullptr)
        m_objectManager->addDummyObjectFactory(m_dummyObjectFactory.get());
}

ResourceManager::~ResourceManager()
{
    if (m_objectManager != nullptr && !m_objectManager->getDummyObjectFactories().empty())
        m_objectManager->removeDummyObjectFactory(m_dummyObjectFactory.get());
    // Scripts may still hold the global's value: it stops naming this manager.
    lua_State* L = m_luaState != nullptr ? m_luaState->getLuaState() : nullptr;
    if (L != nullptr)
    {
        lua_getglobal(L, "resourceManager");
        if (qz::script::BoundObject* bound = qz::script::toBoundObject(L, -1); bound != nullptr && bound->object == this)
        {
            bound->tag = 0;
            bound->scriptClass = nullptr;
            bound->object = nullptr;
            lua_pushnil(L);
            lua_setglobal(L, "resourceManager");
        }
        lua_pop(L, 1);
    }
}

void ResourceManager::setRoot(ResourceBase* root)
{
    m_root = root != nullptr ? root->getUnifiedHandle() : handle::UH_NONE;
}

ResourceBase* ResourceManager::getRoot() const
{
    return getResourceByUH(m_root);
}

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
    if (ResourceBase* existing = getDefaultResource(classId); existing != nullptr && existing->getName() == fileName)
        return existing;
    if (m_objectManager == nullptr)
        return nullptr;
    // A class id that names no resource class is refused before anything is made.
    const objectbase::ObjectClass* objectClass = objectbase::ObjectClass::findByClassId(classId);
    if (objectClass == nullptr || !objectClass->isOfClassId(BASE_CLASS_ID))
        return nullptr;
    objectbase::IObject* object = m_objectManager->createObject(classId);
    if (object == nullptr)
        return nullptr;
    auto* resource = dynamic_cast<ResourceBase*>(object);
    if (resource == nullptr)
    {
        m_objectManager->deleteObject(object);
        return nullptr;
    }

    resource->setNameProperty(fileName);
    resource->setFileName(fileName);
    const std::uint32_t oldFlags = resource->getFlags();
    resource->setFlags((resource->getObjectClass()->getFlags() & ~KEPT_NODE_FLAGS) | (oldFlags & KEPT_NODE_FLAGS) |
                       NEW_RESOURCE_NODE_FLAGS);

    const GUID nameGUID =
        GUID::fromName(fileName.getChars(), static_cast<std::uint32_t>(resource->getObjectClass()->getKind()));
    if (treebase::IEditableObjectTreeNode* holder = m_objectManager->getObjectByGUID(nameGUID);
        holder != nullptr && holder != resource)
    {
        // A stand-in for the missing resource gives way to it. Any other object keeps its
        // GUID and the new resource stays outside the tree; the file-name index keeps
        // naming the resource in the tree.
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
    if (ResourceBase* root = getRoot())
        root->addChild(resource);
    m_resourcesByFileName[fileName] = resource->getUnifiedHandle();

    // A resource just made and named counts as unchanged since it was read.
    const std::int32_t count = resource->getNumProperties();
    for (std::int32_t index = 0; index < count; ++index)
        resource->setPropertyFlags(index, resource->getPropertyFlags(index) & ~ResourceBase::PROPERTY_CHANGED);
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

void ResourceManager::deleteDummyResources()
{
    if (m_objectManager != nullptr)
    {
        for (const GUID& guid : m_dummyResourceGUIDs)
        {
            if (treebase::IEditableObjectTreeNode* object = m_objectManager->getObjectByGUID(guid))
                m_objectManager->deleteObject(object);
        }
    }
    m_dummyResourceGUIDs.clear();
}

treebase::IEditableObjectTreeNode* ResourceManager::DummyObjectFactory::createDummy(const GUID& guid)
{
    if (guid.getByte(13) != GUID::ORIGIN_NAME)
        return nullptr;
    objectbase::ObjectManager* objectManager = m_manager.m_objectManager;
    if (objectManager == nullptr)
        return nullptr;
    if (treebase::IEditableObjectTreeNode* existing = objectManager->getObjectByGUID(guid))
        return existing;
    auto* holder = dynamic_cast<DummyResourceHolder*>(
        objectManager->createObject(DummyResourceHolder::getStaticObjectClass()->getClassId()));
    if (holder == nullptr)
        return nullptr;
    objectManager->changeObjectGUID(holder, guid);
    m_manager.m_dummyResourceGUIDs.pushBack(guid);
    holder->setNameProperty(lookUp(m_manager.m_lastKnownNames, guid));
    holder->setRecordedText(lookUp(m_manager.m_lastKnownFilenames, guid));
    return holder;
}

ResourceBase* ResourceManager::getResourceByUH(handle::UH uh) const
{
    if (m_objectManager == nullptr)
        return nullptr;
    return asResource(m_objectManager->getObjectByUH(uh));
}

ResourceBase* ResourceManager::findResourceByFileName(const qz::string::DynamicString& fileName) const
{
    auto entry = m_resourcesByFileName.find(fileName);
    return entry != m_resourcesByFileName.end() ? getResourceByUH(entry->second) : nullptr;
}

handle::UH ResourceManager::findResourceUH(const qz::string::DynamicString& name) const
{
    const ResourceBase* resource = findResourceByName(name);
    return resource != nullptr ? resource->getUnifiedHandle() : handle::UH_NONE;
}

ResourceBase* ResourceManager::findResourceByName(const qz::string::DynamicString& name) const
{
    if (m_objectManager == nullptr)
        return nullptr;
    return asResource(m_objectManager->findObjectByName(name));
}

ResourceBase* ResourceManager::findResourceByGUID(const GUID& guid) const
{
    if (m_objectManager == nullptr)
        return nullptr;
    return asResource(m_objectManager->getObjectByGUID(guid));
}

bool ResourceManager::findResourcesEndingWith(const qz::string::DynamicString& text,
                                              qz::container::Vector<ResourceBase*>& out) const
{
    if (m_objectManager == nullptr)
        return false;
    qz::container::Vector<treebase::IEditableObjectTreeNode*> found;
    const bool any = m_objectManager->findObjectsByNameSuffix(text, found);
    for (treebase::IEditableObjectTreeNode* object : found)
    {
        if (auto* resource = dynamic_cast<ResourceBase*>(object))
            out.pushBack(resource);
    }
    return any;
}

DummyResourceHolder* ResourceManager::getDummyResourceByUH(handle::UH uh) const
{
    if (m_objectManager == nullptr)
        return nullptr;
    return dynamic_cast<DummyResourceHolder*>(m_objectManager->getObjectByUH(uh));
}

qz::lang::SharedPointer<ResourceIterator> ResourceManager::getResourcesOfClass(std::uint32_t classId) const
{
    if (m_objectManager == nullptr)
        return qz::lang::SharedPointer<ResourceIterator>();
    return qz::lang::SharedPointer<ResourceIterator>(new ResourceIterator(*m_objectManager, classId));
}

bool ResourceManager::isResource(handle::UH uh)
{
    return handle::getKind(uh) == 1;
}

ResourceBase* ResourceManager::getResourceOrDefault(handle::UH uh, std::uint32_t classId) const
{
    ResourceBase* resource = getResourceByUH(uh);
    if (resource != nullptr && resource->getObjectClass()->isOfClassId(classId))
        return resource;
    return getDefaultResource(classId);
}

ResourceBase* ResourceManager::getResourceByNameOrDefault(const qz::string::DynamicString& name,
                                                          std::uint32_t classId) const
{
    ResourceBase* resource = name.isEmpty() ? nullptr : findResourceByName(name);
    if (resource != nullptr && resource->getObjectClass()->isOfClassId(classId))
        return resource;
    return getDefaultResource(classId);
}

void ResourceManager::getExtensionsOfClass(std::uint32_t classId, qz::container::Vector<const char*>& out) const
{
    for (const ResourceExtension& entry : m_extensions)
    {
        if (entry.classId == classId)
            out.pushBack(entry.extension.getChars());
    }
}

void ResourceManager::addCookedResourceClass(std::uint32_t classId)
{
    if (!isCookedResourceClass(classId))
        m_cookedResourceClasses.pushBack(classId);
}

bool ResourceManager::isCookedResourceClass(std::uint32_t classId) const
{
    for (std::uint32_t id : m_cookedResourceClasses)
    {
        if (id == classId)
            return true;
    }
    return false;
}

void ResourceManager::setDefaultResource(std::uint32_t classId, ResourceBase* resource)
{
    if (resource == nullptr)
        return;
    resource->clearResourceFlags(ResourceBase::RESOURCE_UNLOAD_WHEN_UNREFERENCED);
    m_defaultResources.emplace(classId, resource->getUnifiedHandle());
}

ResourceBase* ResourceManager::getDefaultResource(std::uint32_t classId) const
{
    auto found = m_defaultResources.find(classId);
    return found != m_defaultResources.end() ? getResourceByUH(found->second) : nullptr;
}

void ResourceManager::computeDefaultResourcesChecksum()
{
    streambase::ObjectOutputStream out(0, m_objectManager != nullptr ? m_objectManager->getStreamObjectManager() : nullptr,
                                       "");
    for (const auto& [classId, uh] : m_defaultResources)
    {
        ResourceBase* resource = getResourceByUH(uh);
        if (resource == nullptr)
            continue;
        resource->write(out);
        const std::int32_t count = resource->getNumProperties();
        for (std::int32_t index = 0; index < count; ++index)
        {
            const ObjectProperty* property = resource->getProperty(index);
            out.write32(static_cast<std::uint32_t>(property != nullptr ? property->getValueType() : 0));
        }
    }
    out.finalize();
    const uLong crc = crc32(crc32(0L, Z_NULL, 0), out.getData(), out.getSize());
    m_defaultResourcesChecksum = static_cast<std::uint32_t>(crc);
}

namespace {

/// The start of the first path segment that is empty, "." or "..", or -1 when none is.
std::int32_t findBadSegment(const char* name)
{
    const char* segment = name;
    for (;;)
    {
        const char* end = std::strchr(segment, '/');
        const std::size_t length = end != nullptr ? static_cast<std::size_t>(end - segment) : std::strlen(segment);
        if (length == 0 || (length == 1 && segment[0] == '.') ||
            (length == 2 && segment[0] == '.' && segment[1] == '.'))
            return static_cast<std::int32_t>(segment - name);
        if (end == nullptr)
            return -1;
        segment = end + 1;
    }
}

bool equalIgnoringCase(const char* a, const char* b)
{
    for (; *a != 0 && *b != 0; ++a, ++b)
    {
        if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b)))
            return false;
    }
    return *a == *b;
}

} // namespace

std::int32_t ResourceManager::validateResourceRename(const char* oldName, const char* newName) const
{
    if (oldName == nullptr)
        oldName = "";
    if (newName == nullptr)
        newName = "";
    std::int32_t index = 0;
    if (!isValidResourceFileName(newName, index))
        return index;
    // A name must stay inside the data folder: no empty, "." or ".." segments.
    if (const std::int32_t bad = findBadSegment(newName); bad >= 0)
        return bad;
    const std::size_t length = std::strlen(newName);
    if (length < 5 || std::strncmp(newName, "data/", 5) != 0)
        return 0;
    if (qz::string::DynamicString(newName).getLength() > MAX_RENAME_LENGTH)
        return 0;
    if (std::strlen(oldName) == length && equalIgnoringCase(oldName, newName))
        return RENAME_VALID;
    if (m_fileManager != nullptr && m_fileManager->fileExists(qz::string::DynamicString(newName)))
        return RENAME_FILE_EXISTS;
    return RENAME_VALID;
}

qz::string::DynamicString ResourceManager::lookUp(const GUIDTextMap& map, const GUID& guid)
{
    auto found = map.find(guid);
    return found != map.end() ? found->second : qz::string::DynamicString();
}

void ResourceManager::setLastKnownNameForGUID(const GUID& guid, const qz::string::DynamicString& name)
{
    m_lastKnownNames[guid] = name;
}

void ResourceManager::setLastKnownFilenameForGUID(const GUID& guid, const qz::string::DynamicString& fileName)
{
    m_lastKnownFilenames[guid] = fileName;
}

qz::string::DynamicString ResourceManager::getLastKnownName(const GUID& guid) const
{
    return lookUp(m_lastKnownNames, guid);
}

qz::string::DynamicString ResourceManager::getLastKnownFilename(const GUID& guid) const
{
    return lookUp(m_lastKnownFilenames, guid);
}

void ResourceManager::saveAllResources()
{
    ResourceBase* root = getRoot();
    if (root == nullptr)
        return;
    // Depth-first with a stack of its own: a deep tree costs memory, not call frames.
    qz::container::Vector<handle::UH> pending;
    pending.pushBack(root->getUnifiedHandle());
    while (!pending.empty())
    {
        const handle::UH uh = pending[pending.size() - 1];
        pending.popBack();
        const ResourceBase* resource = getResourceByUH(uh);
        if (resource == nullptr)
            continue;
        if (resource->hasResourceScript() && !resource->allowsObject(nullptr))
            return;
        for (std::int32_t index = resource->getNumChildren() - 1; index >= 0; --index)
            pending.pushBack(resource->getChild(static_cast<std::uint32_t>(index))->getUnifiedHandle());
    }
    saveResourceBinary();
}

bool ResourceManager::saveResources(bool writeBinary, const qz::container::Vector<GUID>& guids)
{
    for (const GUID& guid : guids)
    {
        const ResourceBase* resource = findResourceByGUID(guid);
        if (resource != nullptr && !resource->allowsObject(nullptr))
            return false;
    }
    if (writeBinary)
        saveResourceBinary();
    return true;
}

void ResourceManager::loadAlwaysLoadedResources()
{
    if (m_objectManager == nullptr)
        return;
    qz::lang::SharedPointer<ResourceIterator> resources = getResourcesOfClass(BASE_CLASS_ID);
    while (ResourceBase* resource = resources->next())
    {
        if (resource->isAlwaysLoaded() && resource->getLoadState() != ResourceBase::LOAD_STATE_LOADED)
            resource->requestLoad();
    }
}

void ResourceManager::rebuildFileNameIndex()
{
    qz::lang::SharedPointer<ResourceIterator> resources = getResourcesOfClass(BASE_CLASS_ID);
    while (ResourceBase* resource = resources->next())
    {
        // Only resources in the tree are named: one left outside by a GUID clash is not.
        if (resource->getParent() != nullptr || resource == getRoot())
            m_resourcesByFileName[resource->getFileName()] = resource->getUnifiedHandle();
    }
}

} // namespace qz::engine::base::resourcebase
