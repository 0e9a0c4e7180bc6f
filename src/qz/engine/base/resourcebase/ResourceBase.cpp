#include "qz/engine/base/resourcebase/ResourceBase.h"

#include "qz/container/BitSetType.h"
#include "qz/engine/base/ObjectProperty.h"
#include "qz/engine/base/objectbase/ClassFlags.h"
#include "qz/engine/base/objectbase/PropertyRegistration.h"
#include "qz/engine/base/objectbase/ObjectManager.h"
#include "qz/engine/base/resourcebase/EnvPointer.h"
#include "qz/engine/base/resourcebase/IBuildTypeSource.h"
#include "qz/engine/base/resourcebase/IResourceStatsListener.h"
#include "qz/engine/base/streambase/ObjectInputStream.h"
#include "qz/engine/base/streambase/ObjectOutputStream.h"
#include "qz/engine/base/treebase/NodeChildVector.h"
#include "qz/script/BuildTypeSets.h"
#include "qz/script/LuaArguments.h"
#include "qz/script/LuaErrors.h"
#include "qz/script/LuaRegistration.h"
#include "qz/sys/file/FileUtil.h"

#include <lua.hpp>

#include <memory>

namespace qz::engine::base::resourcebase {

namespace {

void markHierarchyDirty(treebase::AbstractEditableObjectTreeNode& node)
{
    node.setFlags(node.getFlags() | objectbase::CLASS_FLAG_EDITOR_HIERARCHY_SYNC_DIRTY);
}

const qz::string::DynamicString& buildTypeAllName()
{
    static const qz::string::DynamicString name("BuildTypeAll");
    return name;
}

/// The property index of name, looked up on first use and held from then on.
std::int32_t cachedPropertyIndex(const ResourceBase& resource, const char* name, std::int32_t& cache)
{
    if (cache < 0)
    {
        if (const ObjectProperty* property = resource.findPropertyByName(qz::string::DynamicString(name)))
            cache = property->getIndex();
    }
    return cache;
}

std::int32_t s_nameIndex = -1;
std::int32_t s_pcChunksIndex = -1;
std::int32_t s_pcGraphicsChunksIndex = -1;
std::int32_t s_alwaysIncludedIndex = -1;
std::int32_t s_alwaysLoadedIndex = -1;

} // namespace

ResourceBase::ResourceBase(EnvHolderBase* environment)
    : AbstractEditableObjectTreeNode(environment),
      m_alwaysIncluded(qz::script::makeBuildTypeSet(false)),
      m_notAlwaysIncluded(qz::script::makeBuildTypeSet(false)),
      m_alwaysLoaded(qz::script::makeBuildTypeSet(false)),
      m_notAlwaysLoaded(qz::script::makeBuildTypeSet(false)),
      m_canBeRemoved(qz::script::makeBuildTypeSet(false))
{
}

ResourceBase::~ResourceBase()
{
    if (treebase::IObjectTreeNode* parent = getParent())
        parent->removeChild(this);
    while (!m_children.empty())
        removeChild(m_children[0]);
    // Through the rename, so that the object manager drops the name from its index.
    setName(qz::string::DynamicString());
}

ResourceEnv* ResourceBase::getResourceEnv() const
{
    return findResourceEnv(getEnvironment());
}

void ResourceBase::onPropertyChanged(std::int32_t propertyIndex)
{
    setPropertyFlags(propertyIndex, getPropertyFlags(propertyIndex) | PROPERTY_SET_AND_CHANGED);
}

bool ResourceBase::read(streambase::ObjectInputStream& in, bool skipValues)
{
    const bool result = readProperties(in, skipValues);
    // A short stream reads 0 and keeps its error flag for the caller to see.
    m_fileTimeStamp = static_cast<std::int32_t>(in.read32());
    if (m_fileTimeStamp != -1)
        m_storageFlags |= STORAGE_TIME_STAMP_RECORDED;
    const std::int32_t count = getNumProperties();
    for (std::int32_t index = 0; index < count; ++index)
        setPropertyFlags(index, getPropertyFlags(index) & ~PROPERTY_CHANGED);
    return result;
}

void ResourceBase::write(streambase::ObjectOutputStream& out)
{
    writeProperties(out);
    const std::int32_t stamp = (m_storageFlags & STORAGE_TIME_STAMP_RECORDED) != 0 ? m_fileTimeStamp : -1;
    out.write32(static_cast<std::uint32_t>(stamp));
}

bool ResourceBase::shouldWriteProperty(const streambase::ObjectOutputStream& out, const ObjectProperty& property) const
{
    if (!AbstractEditableObjectTreeNode::shouldWriteProperty(out, property))
        return false;
    return (getPropertyFlags(property.getIndex()) & PROPERTY_NOT_INHERITED) != 0;
}

std::int32_t ResourceBase::getLoadPriority() const
{
    return 0;
}

void ResourceBase::addReference()
{
    if (m_referenceCount == 0)
    {
        const ResourceEnv* env = getResourceEnv();
        if (env != nullptr && env->checkRunTimeReferences)
        {
            if (!isNotAlwaysIncluded())
                m_includedAtFirstReference = isAlwaysIncluded();
            if (!isNotAlwaysLoaded())
                m_loadedAtFirstReference = isAlwaysLoaded();
        }
    }
    ++m_referenceCount;
    if (m_loadState != LOAD_STATE_LOADED && m_loadState != LOAD_STATE_LOADING)
        requestLoad();
}

void ResourceBase::release()
{
    const std::int32_t before = m_referenceCount--;
    if (before == 1 && (m_resourceFlags & RESOURCE_UNLOAD_WHEN_UNREFERENCED) != 0 && !isAlwaysLoaded() &&
        m_loadState == LOAD_STATE_LOADED)
        unload();
}

std::int32_t ResourceBase::getGraphicsMemoryUsedWithDependencies() const
{
    return getGraphicsMemoryUsed();
}

bool ResourceBase::isInBuild(const qz::container::BitSet& set) const
{
    if (set.isBitSet(buildTypeAllName()))
        return true;
    const ResourceEnv* env = getResourceEnv();
    if (env == nullptr || env->buildTypeSource == nullptr)
        return false;
    const std::int32_t build = env->buildTypeSource->getBuildTypeIndex();
    return build >= 0 && static_cast<std::uint32_t>(build) < set.getType().getBitCount() &&
           set.isBitSet(static_cast<std::uint32_t>(build));
}

bool ResourceBase::isAlwaysIncluded() const
{
    return isInBuild(m_alwaysIncluded);
}

bool ResourceBase::isNotAlwaysIncluded() const
{
    return isInBuild(m_notAlwaysIncluded);
}

bool ResourceBase::isAlwaysLoaded() const
{
    return isInBuild(m_alwaysLoaded);
}

bool ResourceBase::isNotAlwaysLoaded() const
{
    return isInBuild(m_notAlwaysLoaded);
}

bool ResourceBase::checkForDuplicateName(const qz::string::DynamicString& name) const
{
    if (name.isEmpty() || name == m_name)
        return true;
    const objectbase::ObjectManager* manager = nullptr;
    if (const BaseEnv* base = findBaseEnv(getEnvironment()))
        manager = base->objectManager;
    return manager == nullptr || manager->findObjectByName(name) == nullptr;
}

void ResourceBase::resetPropertyValue(const qz::string::DynamicString& propertyName)
{
    ObjectProperty* property = findPropertyByName(propertyName);
    if (property == nullptr)
        return;
    std::unique_ptr<ObjectProperty> holder(property->createContainer(property->getIndex(), nullptr));
    if (holder != nullptr)
        holder->copyValue(nullptr, *property, this, true);
    setPropertyFlags(property->getIndex(), getPropertyFlags(property->getIndex()) & ~PROPERTY_NOT_INHERITED);
}

void ResourceBase::setBitSetThroughProperty(const char* propertyName, std::int32_t& cachedIndex,
                                            const qz::container::BitSet& set)
{
    if (ObjectProperty* property = getProperty(cachedPropertyIndex(*this, propertyName, cachedIndex)))
        property->setBitSet(this, set);
}

void ResourceBase::setAlwaysReferenced(bool always)
{
    if (!always)
        return;
    setBitSetThroughProperty("AlwaysIncluded", s_alwaysIncludedIndex, qz::script::getAllBuildTypes());
    setBitSetThroughProperty("AlwaysLoaded", s_alwaysLoadedIndex, qz::script::getAllBuildTypes());
}

std::int16_t ResourceBase::chunksOf(std::int32_t bytes)
{
    // In 64 bits: the rounding must not overflow near the top of the int range.
    const std::int64_t chunks = (static_cast<std::int64_t>(bytes) + MEMORY_CHUNK_BYTES - 1) / MEMORY_CHUNK_BYTES;
    return static_cast<std::int16_t>(chunks > MAX_MEMORY_CHUNKS ? MAX_MEMORY_CHUNKS : chunks);
}

void ResourceBase::setChunksThroughProperty(std::int16_t& field, std::int32_t bytes, const char* propertyName,
                                            std::int32_t& cachedIndex)
{
    if (bytes < 0 || field < 0)
        return;
    const std::int16_t chunks = chunksOf(bytes);
    field = chunks;
    if (ObjectProperty* property = getProperty(cachedPropertyIndex(*this, propertyName, cachedIndex)))
        property->setShort(this, chunks);
}

void ResourceBase::setMemoryUsed(std::int32_t bytes)
{
    setChunksThroughProperty(m_memoryChunks, bytes, "MemoryUsageChunksOnPC", s_pcChunksIndex);
}

void ResourceBase::setGraphicsMemoryUsed(std::int32_t bytes)
{
    setChunksThroughProperty(m_graphicsMemoryChunks, bytes, "GraphicsMemoryUsageChunksOnPC", s_pcGraphicsChunksIndex);
}

void ResourceBase::addExtraAllocation(const qz::string::DynamicString& name, std::int32_t kind, std::int32_t bytes,
                                      std::int32_t graphicsBytes)
{
    m_extraAllocations.emplace(name, ExtraAllocation{kind, bytes, graphicsBytes});
}

ResourceBase* ResourceBase::findChildByName(const qz::string::DynamicString& name) const
{
    for (ResourceBase* child : m_children)
    {
        if (child->getName() == name)
            return child;
    }
    return nullptr;
}

ResourceBase* ResourceBase::findChildByFileName(const qz::string::DynamicString& fileName) const
{
    for (ResourceBase* child : m_children)
    {
        if (child->getFileName() == fileName)
            return child;
    }
    return nullptr;
}

bool ResourceBase::isFileNewerThanRecorded() const
{
    return qz::sys::file::getFileTimeStamp(m_fileName.getChars()) > m_fileTimeStamp;
}

bool ResourceBase::addChild(treebase::IObjectTreeNode* child)
{
    // An ancestor below its own descendant would make the tree a cycle, which walks of
    // the tree would never leave.
    for (const treebase::IObjectTreeNode* node = getParent(); node != nullptr; node = node->getParent())
    {
        if (node == child)
            return false;
    }
    ResourceBase* resource = treebase::adoptChild(*this, m_children, child);
    if (resource == nullptr)
        return false;
    markHierarchyDirty(*this);
    markHierarchyDirty(*resource);
    return true;
}

bool ResourceBase::removeChild(treebase::IObjectTreeNode* child)
{
    ResourceBase* resource = treebase::releaseChild(m_children, child);
    if (resource == nullptr)
        return false;
    markHierarchyDirty(*this);
    markHierarchyDirty(*resource);
    return true;
}

qz::lang::SharedPointer<treebase::IConstObjectTreeNodeIterator> ResourceBase::getChildIterator() const
{
    return treebase::makeConstChildIterator(m_children);
}

qz::lang::SharedPointer<treebase::IObjectTreeNodeIterator> ResourceBase::getChildIterator()
{
    return treebase::makeChildIterator(m_children);
}

std::int32_t ResourceBase::getNumChildren() const
{
    return static_cast<std::int32_t>(m_children.size());
}

bool ResourceBase::hasName() const
{
    return true;
}

const qz::string::DynamicString& ResourceBase::getName() const
{
    return m_name;
}

void ResourceBase::storeName(const qz::string::DynamicString& name)
{
    m_name = name;
}

void ResourceBase::setNameProperty(const qz::string::DynamicString& name)
{
    // Through the property object: the name then counts as set and is saved.
    if (ObjectProperty* property = getProperty(cachedPropertyIndex(*this, "Name", s_nameIndex)))
        property->setDynamicString(this, name);
    else
        setName(name);
}

ResourceBase::Connection ResourceBase::connectLoaded(const LoadListener& listener)
{
    Connection connection = m_loadedSignal.connect(listener);
    if (m_loadState == LOAD_STATE_LOADED)
        listener();
    return connection;
}

void ResourceBase::disconnectLoaded(Connection& connection)
{
    connection = Connection();
}

ResourceBase::Connection ResourceBase::connectUnloaded(const LoadListener& listener)
{
    return m_unloadedSignal.connect(listener);
}

void ResourceBase::disconnectUnloaded(Connection& connection)
{
    connection = Connection();
}

void ResourceBase::requestLoad()
{
    if (m_loadState == LOAD_STATE_LOADED)
        return;
    m_loadState = LOAD_STATE_LOADING;
    doLoad();
}

void ResourceBase::unload()
{
    if (m_loadState == LOAD_STATE_NOT_LOADED)
        return;
    m_loadState = LOAD_STATE_UNLOADING;
    m_unloadedSignal.emit();
    doUnload();
}

bool ResourceBase::onCreatedForFile()
{
    return false;
}

bool ResourceBase::allowsObject(const objectbase::IObject* /*object*/) const
{
    return true;
}

bool ResourceBase::isScriptSaveNeeded() const
{
    if (m_fileName.isEmpty())
        return false;
    if ((m_storageFlags & STORAGE_TIME_STAMP_RECORDED) == 0)
        return true;
    const std::int32_t count = getNumProperties();
    for (std::int32_t index = 0; index < count; ++index)
    {
        const ObjectProperty* property = getProperty(index);
        if (property != nullptr && (property->getFlags() & ObjectProperty::FLAG_NO_SAVE) == 0 &&
            (getPropertyFlags(index) & PROPERTY_CHANGED) != 0)
            return true;
    }
    return false;
}

bool ResourceBase::hasResourceScript() const
{
    return true;
}

void ResourceBase::setFileName(const qz::string::DynamicString& fileName)
{
    m_fileName = fileName;
}

void ResourceBase::getScriptFileName(qz::string::TemporaryHeapString& out) const
{
    out.appendText(m_fileName.getChars());
    out.appendText(".qzr");
}

bool ResourceBase::validateFileName(const qz::string::DynamicString& /*fileName*/) const
{
    return true;
}

void ResourceBase::reportLoadedStatistics()
{
    if (const ResourceEnv* env = getResourceEnv(); env != nullptr && env->statsListener != nullptr)
        env->statsListener->resourceLoaded(m_statisticsCategory, getMemoryUsed(), getGraphicsMemoryUsed(), 0);
}

bool ResourceBase::isStandalone() const
{
    return true;
}

void ResourceBase::onResourceChanged() {}

void ResourceBase::onLoaded()
{
    m_loadState = LOAD_STATE_LOADED;
    m_loadedSignal.emit();
    const ResourceEnv* env = getResourceEnv();
    IResourceStatsListener* listener = env != nullptr ? env->statsListener : nullptr;
    if (listener == nullptr)
        return;
    listener->resourceLoaded(m_statisticsCategory, getMemoryUsed(), getGraphicsMemoryUsed(), 0);
    for (const auto& [name, allocation] : m_extraAllocations)
        listener->extraAllocationAdded(allocation.kind, name, allocation.bytes, allocation.graphicsBytes);
}

void ResourceBase::onUnloaded()
{
    m_loadState = LOAD_STATE_NOT_LOADED;
    const ResourceEnv* env = getResourceEnv();
    IResourceStatsListener* listener = env != nullptr ? env->statsListener : nullptr;
    if (listener != nullptr)
    {
        listener->resourceUnloaded(m_statisticsCategory, getMemoryUsed(), getGraphicsMemoryUsed(), 0);
        for (const auto& [name, allocation] : m_extraAllocations)
            listener->extraAllocationRemoved(allocation.kind, name);
    }
    m_extraAllocations.clear();
}

ResourceBase* ResourceBase::getChild(std::uint32_t index) const
{
    return index < m_children.size() ? m_children[index] : nullptr;
}

namespace {

/// getChild(index): the child's own Lua object (the one the node keeps), or nil.
int getChildLua(lua_State* L)
{
    const int received = lua_gettop(L) - 1;
    if (received != 1)
        return qz::script::raiseArgumentCountError(L, 1, received);
    std::uint32_t index = 0;
    if (!qz::script::luaToUnsignedInt(L, 2, index))
        return qz::script::raiseArgumentTypeError(L, 1, 2);
    const auto* resource = dynamic_cast<const ResourceBase*>(ResourceBase::toNode(L, 1, true));
    if (resource == nullptr)
        return qz::script::raiseInvalidObjectError(L);
    ResourceBase::pushNode(L, resource->getChild(index));
    return 1;
}

} // namespace

QZ_REFLECT(ResourceBase, "ResB", 1, "engine.base.resourcebase", "EditorHint_Icon_Resource")
{
    using R = ResourceBase;
    const qz::container::BitSet none = qz::script::makeBuildTypeSet(false);
    r.property("Filename", &R::getFileName, &R::ignoreDynamicString, qz::string::DynamicString(),
               "NoSave|NoEdit|ReadOnly");
    r.property("Name", &R::getName, &R::setName, qz::string::DynamicString(), "ExcludeFromType");
    r.property("AlwaysLoaded", &R::getAlwaysLoaded, &R::setAlwaysLoaded, none);
    r.property("AlwaysIncluded", &R::getAlwaysIncluded, &R::setAlwaysIncluded, none);
    r.property("NotAlwaysLoaded", &R::getNotAlwaysLoaded, &R::setNotAlwaysLoaded, none);
    r.property("NotAlwaysIncluded", &R::getNotAlwaysIncluded, &R::setNotAlwaysIncluded, none);
    r.property("CanBeRemoved", &R::getCanBeRemoved, &R::setCanBeRemoved, none, "NoSave|NoEdit");
    r.property("MemoryUsed", &R::getMemoryUsed, &R::setMemoryUsed, 0, "NoSave|NoEdit");
    r.property("GraphicsMemoryUsed", &R::getGraphicsMemoryUsed, &R::setGraphicsMemoryUsed, 0, "NoSave|NoEdit");
    r.property("MemoryUsageBytesOnPC", &R::getPCMemoryUsed, &R::ignoreInt, 0, "NoSave|ReadOnly|ReadOnly");
    r.property("GraphicsMemoryUsageBytesOnPC", &R::getPCGraphicsMemoryUsed, &R::ignoreInt, 0,
               "NoSave|ReadOnly|ReadOnly");
    r.property("MemoryUsageBytesOnPS3", &R::getPS3MemoryUsed, &R::ignoreInt, 0, "NoSave|ReadOnly|ReadOnly");
    r.property("GraphicsMemoryUsageBytesOnPS3", &R::getPS3GraphicsMemoryUsed, &R::ignoreInt, 0,
               "NoSave|ReadOnly|ReadOnly");
    r.property("MemoryUsageBytesOnXbox360", &R::getXbox360MemoryUsed, &R::ignoreInt, 0, "NoSave|ReadOnly|ReadOnly");
    r.property("GraphicsMemoryUsageBytesOnXbox360", &R::getXbox360GraphicsMemoryUsed, &R::ignoreInt, 0,
               "NoSave|ReadOnly|ReadOnly");
    const char* chunkFlags = "NoSave|NoEdit|Editor_DevDebug";
    r.property("MemoryUsageChunksOnPC", &R::getPCChunks, &R::setPCChunks, std::int16_t(0), chunkFlags);
    r.property("GraphicsMemoryUsageChunksOnPC", &R::getPCGraphicsChunks, &R::setPCGraphicsChunks, std::int16_t(0),
               chunkFlags);
    r.property("MemoryUsageChunksOnPS3", &R::getPS3Chunks, &R::setPS3Chunks, std::int16_t(0), chunkFlags);
    r.property("GraphicsMemoryUsageChunksOnPS3", &R::getPS3GraphicsChunks, &R::setPS3GraphicsChunks,
               std::int16_t(0), chunkFlags);
    r.property("MemoryUsageChunksOnXbox360", &R::getXbox360Chunks, &R::setXbox360Chunks, std::int16_t(0),
               chunkFlags);
    r.property("GraphicsMemoryUsageChunksOnXbox360", &R::getXbox360GraphicsChunks, &R::setXbox360GraphicsChunks,
               std::int16_t(0), chunkFlags);
    r.property("GraphicsMemoryUsedWithDependencies", &R::getGraphicsMemoryUsedWithDependencies, &R::ignoreInt, 0,
               "NoSave|ReadOnly|ReadOnly");

    r.function("getNumChildren", &R::getNumChildren);
    if (lua_State* L = r.getLuaState())
        qz::script::registerClassFunction(L, "getChild", nullptr, 0, &getChildLua, R::getScriptClass());
    r.function("checkForDuplicateName", &R::checkForDuplicateName);
    r.function("resetPropertyValue", &R::resetPropertyValue);
    r.function("setAlwaysReferenced", &R::setAlwaysReferenced);
}

} // namespace qz::engine::base::resourcebase
