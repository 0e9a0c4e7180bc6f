#include "qz/engine/base/resourcebase/ResourceBase.h"

#include "qz/engine/base/ObjectProperty.h"
#include "qz/engine/base/objectbase/ClassFlags.h"
#include "qz/engine/base/objectbase/PropertyRegistration.h"
#include "qz/engine/base/treebase/NodeChildVector.h"

namespace qz::engine::base::resourcebase {

namespace {

void markHierarchyDirty(treebase::AbstractEditableObjectTreeNode& node)
{
    node.setFlags(node.getFlags() | objectbase::CLASS_FLAG_EDITOR_HIERARCHY_SYNC_DIRTY);
}

} // namespace

ResourceBase::ResourceBase(EnvHolderBase* environment) : AbstractEditableObjectTreeNode(environment) {}

ResourceBase::~ResourceBase()
{
    if (treebase::IObjectTreeNode* parent = getParent())
        parent->removeChild(this);
    while (!m_children.empty())
        removeChild(m_children[0]);
    // Through the rename, so that the object manager drops the name from its index.
    setName(qz::string::DynamicString());
}

bool ResourceBase::addChild(treebase::IObjectTreeNode* child)
{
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
    setName(name);
}

ResourceBase::Connection ResourceBase::connectLoaded(const LoadListener& listener)
{
    Connection connection = m_loadedSignal.connect(listener);
    if (m_loadState == LOAD_STATE_LOADED)
        listener();
    return connection;
}

ResourceBase::Connection ResourceBase::connectUnloaded(const LoadListener& listener)
{
    return m_unloadedSignal.connect(listener);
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

void ResourceBase::onLoaded()
{
    m_loadState = LOAD_STATE_LOADED;
    m_loadedSignal.emit();
}

void ResourceBase::onUnloaded()
{
    m_loadState = LOAD_STATE_NOT_LOADED;
}

ResourceBase* ResourceBase::getChild(std::uint32_t index) const
{
    return index < m_children.size() ? m_children[index] : nullptr;
}

QZ_REFLECT(ResourceBase, "ResB", 1, "engine.base.resourcebase", "EditorHint_Icon_Resource")
{
    r.property("Filename", &ResourceBase::getFileName, &ResourceBase::ignoreDynamicString,
               qz::string::DynamicString(), "NoSave|NoEdit|ReadOnly");
    r.property("Name", &ResourceBase::getName, &ResourceBase::setName, qz::string::DynamicString(),
               "ExcludeFromType");
}

} // namespace qz::engine::base::resourcebase
