#include "qz/engine/base/treebase/AbstractEditableObjectTreeNode.h"

#include "qz/engine/base/EnvHolder.h"
#include "qz/engine/base/ObjectProperty.h"
#include "qz/engine/base/eventbase/ObjectEventListener.h"
#include "qz/engine/base/objectbase/ClassId.h"
#include "qz/engine/base/objectbase/ObjectClass.h"
#include "qz/engine/base/objectbase/ObjectManager.h"
#include "qz/engine/base/streambase/ObjectInputStream.h"
#include "qz/engine/base/streambase/ObjectOutputStream.h"
#include "qz/engine/base/streambase/StreamLog.h"
#include "qz/engine/base/streambase/TinyVariableSizeChunkHeader.h"
#include "qz/engine/base/EnvPointer.h"
#include "qz/engine/base/treebase/IDirtyObjectListener.h"
#include "qz/engine/base/treebase/IObjectTreeNodeIterator.h"
#include "qz/lang/SharedPointer.h"
#include "qz/script/ScriptClass.h"
#include "qz/string/TemporaryHeapString.h"

#include <lua.hpp>

namespace qz::engine::base::treebase {

using objectbase::CLASS_FLAG_ALLOCATED_PROPERTY_FLAGS;
using objectbase::CLASS_FLAG_CONSTRUCT_CALLED;
using objectbase::CLASS_FLAG_EDITOR_ONLY;
using objectbase::CLASS_FLAG_HAS_GUID;
using objectbase::CLASS_FLAG_HAS_UH;
using objectbase::CLASS_FLAG_IGNORE_WRITE;
using objectbase::CLASS_FLAG_MAGIC_CHECK;
using objectbase::CLASS_FLAG_NET_SYNC_JOIN_DATA_ONLY;
using objectbase::CLASS_FLAG_NO_SAVE;
using streambase::NAMING_BY_NAME;
using streambase::NAMING_CHANGED_BY_NAME;

namespace {

const char* const READ_PROPERTY_SOURCE = "qz::engine::base::treebase::AbstractEditableObjectTreeNode::readProperty";
const char* const READ_CHILD_SOURCE = "qz::engine::base::treebase::AbstractEditableObjectTreeNode::readChild";
const char* const WRITE_CHILDREN_SOURCE = "qz::engine::base::treebase::AbstractEditableObjectTreeNode::writeChildren";
const char* const WRITE_PROPERTIES_SOURCE =
    "qz::engine::base::treebase::AbstractEditableObjectTreeNode::writeProperties";

/// How many children the reads on this thread are inside; a read of a tree calls itself
/// through readChild once per level.
thread_local std::int32_t childReadDepth = 0;
/// The same for writes: a tree deeper than reads accept is not written at all.
thread_local std::int32_t childWriteDepth = 0;

const qz::string::DynamicString& emptyName()
{
    static const qz::string::DynamicString empty;
    return empty;
}

/// Value codes whose stream form always fits a one-byte size field (at most 127 bytes).
bool hasOneByteSize(std::int32_t valueType)
{
    return (valueType >= ObjectProperty::TYPE_BOOL && valueType <= ObjectProperty::TYPE_COL) ||
           valueType == ObjectProperty::TYPE_STATE_CONTEXT_HANDLE ||
           valueType == ObjectProperty::TYPE_GLOBAL_CONTEXT_HANDLE || valueType == ObjectProperty::TYPE_TIME;
}

objectbase::ObjectManager* identityManagerOf(const BaseEnv* env)
{
    if (env == nullptr)
        return nullptr;
    return env->identityManager != nullptr ? env->identityManager : env->objectManager;
}

} // namespace

AbstractEditableObjectTreeNode::AbstractEditableObjectTreeNode(EnvTable* environment) : m_environment(environment) {}

AbstractEditableObjectTreeNode::AbstractEditableObjectTreeNode(EnvHolderBase* environment)
    : m_environment(environment != nullptr ? environment->getTable() : nullptr)
{
}

AbstractEditableObjectTreeNode::~AbstractEditableObjectTreeNode()
{
    releasePropertyFlags();
    // Scripts may still hold the node's userdata: it stops being a bound object, so that
    // every later use reads as an invalid object instead of reaching freed memory. The
    // ScriptObject then releases the registry reference (nothing when the state is closed).
    if (lua_State* L = m_scriptObject.getState())
    {
        m_scriptObject.push(L);
        if (qz::script::BoundObject* bound = qz::script::toBoundObject(L, -1))
        {
            bound->tag = 0;
            bound->scriptClass = nullptr;
            bound->object = nullptr;
        }
        lua_pop(L, 1);
    }
}

void AbstractEditableObjectTreeNode::releasePropertyFlags()
{
    // The words are always the node's own allocation (see initialize), whatever later
    // changes to the flag word say about the bit that marks it.
    delete[] m_propertyFlags;
    m_propertyFlags = nullptr;
    m_propertyFlagCount = 0;
    m_flags &= ~CLASS_FLAG_ALLOCATED_PROPERTY_FLAGS;
}

errortag::ErrorTagger* AbstractEditableObjectTreeNode::getErrorTagger() const
{
    return nullptr;
}

void AbstractEditableObjectTreeNode::reservedHook() {}

handle::UH AbstractEditableObjectTreeNode::getUnifiedHandle() const
{
    return m_uh;
}

const qz::string::DynamicString& AbstractEditableObjectTreeNode::getClassName() const
{
    return getObjectClass()->getName();
}

IObjectTreeNode* AbstractEditableObjectTreeNode::getParent() const
{
    return m_parent;
}

std::int32_t AbstractEditableObjectTreeNode::getNumProperties() const
{
    // The class record keeps a 16-bit count.
    return static_cast<std::uint16_t>(getObjectClass()->getPropertyCount());
}

const IObjectTreeNode::PropertyList& AbstractEditableObjectTreeNode::getProperties() const
{
    return getObjectClass()->getProperties();
}

ObjectProperty* AbstractEditableObjectTreeNode::getProperty(std::int32_t index) const
{
    if (index < 0 || index >= getNumProperties())
        return nullptr;
    return getObjectClass()->getProperty(index);
}

ObjectProperty* AbstractEditableObjectTreeNode::findPropertyByName(const qz::string::DynamicString& name) const
{
    return getObjectClass()->findPropertyByName(name);
}

std::int32_t AbstractEditableObjectTreeNode::getNumEventListeners() const
{
    return static_cast<std::uint16_t>(getObjectClass()->getEventListenerCount());
}

const IObjectTreeNode::EventListenerList& AbstractEditableObjectTreeNode::getEventListeners() const
{
    return getObjectClass()->getEventListeners();
}

eventbase::ObjectEventListener* AbstractEditableObjectTreeNode::getEventListener(std::int32_t index) const
{
    if (index < 0 || index >= getNumEventListeners())
        return nullptr;
    return getObjectClass()->getEventListener(index);
}

eventbase::ObjectEventListener*
AbstractEditableObjectTreeNode::findEventListenerByName(const qz::string::DynamicString& name) const
{
    for (eventbase::ObjectEventListener* listener : getObjectClass()->getEventListeners())
    {
        if (listener != nullptr && listener->getName() == name)
            return listener;
    }
    return nullptr;
}

void AbstractEditableObjectTreeNode::onPropertyChanged(std::int32_t /*propertyIndex*/) {}

const PropertyDataBlock& AbstractEditableObjectTreeNode::getPropertyData() const
{
    return m_propertyData;
}

PropertyDataBlock& AbstractEditableObjectTreeNode::getPropertyData()
{
    return m_propertyData;
}

eventbase::QueuedItem* AbstractEditableObjectTreeNode::getPendingEventList() const
{
    return nullptr;
}

void AbstractEditableObjectTreeNode::setPendingEventList(eventbase::QueuedItem* /*head*/) {}

void AbstractEditableObjectTreeNode::setGUID(const GUID& guid)
{
    if (guid == m_guid)
        return;
    // The manager re-keys its indexes and stores the GUID back through storeGUID; a node
    // outside any manager has no index to keep right and keeps the GUID itself.
    if (objectbase::ObjectManager* manager = identityManagerOf(findBaseEnv(m_environment)))
    {
        manager->updateObjectGUID(this, m_guid, guid);
        return;
    }
    storeGUID(guid, false);
}

const GUID& AbstractEditableObjectTreeNode::getGUID() const
{
    return m_guid;
}

bool AbstractEditableObjectTreeNode::hasName() const
{
    return false;
}

void AbstractEditableObjectTreeNode::setNameProperty(const qz::string::DynamicString& /*name*/) {}

const qz::string::DynamicString& AbstractEditableObjectTreeNode::getName() const
{
    return emptyName();
}

qz::string::TemporaryHeapString AbstractEditableObjectTreeNode::getDescription() const
{
    qz::string::TemporaryHeapString text(getClassName().getChars());
    if (hasName() && !getName().isEmpty())
    {
        text.appendText(" \"");
        text.appendText(getName().getChars());
        text.appendChar('"');
    }
    text.appendChar(' ');
    text.appendString(getGUIDString());
    return text;
}

void AbstractEditableObjectTreeNode::setUH(handle::UH uh)
{
    m_uh = uh;
    if (uh != handle::UH_NONE)
        m_flags |= CLASS_FLAG_HAS_UH;
}

void AbstractEditableObjectTreeNode::storeGUID(const GUID& guid, bool generated)
{
    m_guid = guid;
    if (!generated)
        m_flags |= CLASS_FLAG_HAS_GUID;
    onPropertyChanged(0);
}

void AbstractEditableObjectTreeNode::storeName(const qz::string::DynamicString& /*name*/) {}

void AbstractEditableObjectTreeNode::initialize()
{
    m_flags |= CLASS_FLAG_CONSTRUCT_CALLED;
    const std::int32_t count = getNumProperties();
    objectbase::ObjectClass* objectClass = getObjectClass();

    // The words always get their own allocation: only the factory knows whether this object
    // sits in a block with room for them behind it, and guessing wrong writes past the node.
    releasePropertyFlags();
    if (count > 0)
    {
        m_propertyFlags = new std::uint32_t[static_cast<std::size_t>(count)]();
        m_propertyFlagCount = count;
        m_flags |= CLASS_FLAG_ALLOCATED_PROPERTY_FLAGS;
    }

    m_propertyData.create(objectClass->getPropertyDataLayout());

    for (std::int32_t i = 0; i < count; ++i)
    {
        const ObjectProperty* property = getProperty(i);
        if (property == nullptr)
            continue;
        if ((property->getFlags() & ObjectProperty::FLAG_NO_SAVE) != 0)
            m_propertyFlags[i] |= PROPERTY_NO_SAVE;
        if ((property->getFlags() & ObjectProperty::FLAG_NO_DIFF_SAVE) != 0)
            m_propertyFlags[i] |= PROPERTY_NO_DIFF_SAVE;
    }
}

const qz::script::ScriptObject& AbstractEditableObjectTreeNode::getScriptObject(lua_State* L)
{
    if (m_scriptObject.isValid() || L == nullptr)
        return m_scriptObject;
    getObjectScriptClass().pushBoundObject(L, this, 0);
    m_scriptObject.setFromTop(L);
    return m_scriptObject;
}

void AbstractEditableObjectTreeNode::setName(const qz::string::DynamicString& name)
{
    const qz::string::DynamicString current = getName();
    if (objectbase::ObjectManager* manager = identityManagerOf(findBaseEnv(m_environment)))
    {
        manager->renameObject(this, m_uh, current, name);
        return;
    }
    // Without a manager there is no index to update: the name is stored directly.
    if (!(current == name))
        storeName(name);
}

std::uint32_t AbstractEditableObjectTreeNode::getFlags() const
{
    return m_flags;
}

void AbstractEditableObjectTreeNode::setFlags(std::uint32_t flags)
{
    m_flags = (flags & ~CLASS_FLAG_CONSTRUCT_CALLED) | (m_flags & CLASS_FLAG_CONSTRUCT_CALLED) | CLASS_FLAG_MAGIC_CHECK;
}

const qz::string::DynamicString& AbstractEditableObjectTreeNode::getStringFlags() const
{
    return m_stringFlags;
}

void AbstractEditableObjectTreeNode::copyFlagsFrom(const AbstractEditableObjectTreeNode& other)
{
    setFlags(other.getFlags());
    onFlagsCopied(other);
}

void AbstractEditableObjectTreeNode::onFlagsCopied(const AbstractEditableObjectTreeNode& /*other*/) {}

void AbstractEditableObjectTreeNode::setStringFlags(const char* text, bool replace)
{
    if (text == nullptr || *text == '\0')
        return;
    m_stringFlags = qz::string::DynamicString(text);
    const std::uint32_t parsed = objectbase::parseClassFlags(m_stringFlags.getChars(), replace ? 0u : m_flags);
    m_flags = (parsed & ~CLASS_FLAG_CONSTRUCT_CALLED) | (m_flags & CLASS_FLAG_CONSTRUCT_CALLED);
}

bool AbstractEditableObjectTreeNode::read(streambase::ObjectInputStream& in, bool skipValues)
{
    const bool propertiesRead = readProperties(in, skipValues);
    const bool childrenRead = readChildren(in);
    return propertiesRead && childrenRead;
}

void AbstractEditableObjectTreeNode::write(streambase::ObjectOutputStream& out)
{
    writeProperties(out);
    writeChildren(out);
}

std::uint32_t AbstractEditableObjectTreeNode::getPropertyFlags(std::int32_t index) const
{
    if (index < 0 || index >= m_propertyFlagCount)
        return 0;
    return m_propertyFlags[index];
}

void AbstractEditableObjectTreeNode::setPropertyFlags(std::int32_t index, std::uint32_t flags)
{
    if (index < 0 || index >= m_propertyFlagCount)
        return;
    m_propertyFlags[index] = flags;
}

void AbstractEditableObjectTreeNode::addDirtyObjectListener(IDirtyObjectListener* listener)
{
    if (m_dirtyObjectListener == nullptr)
        m_dirtyObjectListener = listener;
}

void AbstractEditableObjectTreeNode::removeDirtyObjectListener(IDirtyObjectListener* listener)
{
    if (m_dirtyObjectListener == listener)
        m_dirtyObjectListener = nullptr;
}

bool AbstractEditableObjectTreeNode::hasDirtyObjectListener(IDirtyObjectListener* listener) const
{
    return m_dirtyObjectListener == listener;
}

qz::script::LuaState* AbstractEditableObjectTreeNode::getLuaState() const
{
    const BaseEnv* env = findBaseEnv(m_environment);
    return env != nullptr ? env->luaState : nullptr;
}

objectbase::ObjectManager* AbstractEditableObjectTreeNode::getSceneObjectManager()
{
    objectbase::ObjectManager* manager = getObjectManager();
    return manager != nullptr && manager->getLevel() == 2 ? manager : nullptr;
}

const objectbase::ObjectManager* AbstractEditableObjectTreeNode::getSceneObjectManager() const
{
    return const_cast<AbstractEditableObjectTreeNode*>(this)->getSceneObjectManager();
}

void AbstractEditableObjectTreeNode::onQueuedDeletesProcessed() {}

bool AbstractEditableObjectTreeNode::keepsPendingEventList() const
{
    return false;
}

objectbase::ObjectClass* AbstractEditableObjectTreeNode::getRepresentedObjectClass() const
{
    return getObjectClass();
}

objectbase::ObjectManager* AbstractEditableObjectTreeNode::getObjectManager() const
{
    const BaseEnv* env = findBaseEnv(m_environment);
    return env != nullptr ? env->objectManager : nullptr;
}

objectbase::ObjectManager* AbstractEditableObjectTreeNode::getStateObjectManager() const
{
    objectbase::ObjectManager* manager = getObjectManager();
    if (manager == nullptr)
        return nullptr;
    switch (manager->getLevel())
    {
    case 1:
        return manager;
    case 2:
        return manager->getParent();
    default:
        return nullptr;
    }
}

qz::string::TemporaryHeapString AbstractEditableObjectTreeNode::getGUIDString() const
{
    char text[64];
    m_guid.format(text, sizeof text);
    return qz::string::TemporaryHeapString(text);
}

void AbstractEditableObjectTreeNode::notifyDirtyObjectListener()
{
    if (m_dirtyObjectListener != nullptr)
        m_dirtyObjectListener->onObjectDirty(this);
}

// Streams ------------------------------------------------------------------------------

// Inline: used only here, once or more for every property record.
inline bool AbstractEditableObjectTreeNode::isByName(std::int32_t namingMode)
{
    return namingMode == NAMING_BY_NAME || namingMode == NAMING_CHANGED_BY_NAME;
}

inline bool AbstractEditableObjectTreeNode::isChunked(const streambase::ObjectInputStream& in)
{
    const std::int32_t version = in.getVersion();
    return isByName(in.getNamingMode()) && (version == 0 || version >= 7);
}

bool AbstractEditableObjectTreeNode::shouldWriteProperty(const streambase::ObjectOutputStream& out,
                                                         const ObjectProperty& property) const
{
    const std::uint32_t flags = property.getFlags();
    if ((flags & ObjectProperty::FLAG_NO_SAVE) != 0)
        return false;
    switch (out.getNamingMode())
    {
    case NAMING_CHANGED_BY_NAME:
        if ((flags & ObjectProperty::FLAG_NO_DIFF_SAVE) != 0)
            return false;
        return (getPropertyFlags(property.getIndex()) & PROPERTY_CHANGED) != 0;
    case NAMING_BY_NAME:
        return (flags & ObjectProperty::FLAG_NO_EDITOR_SAVE) == 0;
    default:
        return true;
    }
}

void AbstractEditableObjectTreeNode::writeProperty(streambase::ObjectOutputStream& out, const ObjectProperty& property)
{
    const bool byName = isByName(out.getNamingMode());
    if (byName)
    {
        out.writeString(property.getName());
    }
    else
    {
        if (property.getIndex() > 0xFF)
        {
            // The record names its property in one byte: a larger index would name another.
            out.setError();
            streambase::logStreamWarning(out.getLogger(), WRITE_PROPERTIES_SOURCE, "Property index of \"",
                                         property.getName().getChars(), "\" does not fit one byte: not written");
            return;
        }
        out.write8(static_cast<std::uint8_t>(property.getIndex()));
    }
    if (out.getPurpose() != PURPOSE_NO_TYPE_CODES)
        out.write8(static_cast<std::uint8_t>(property.getValueType()));
    if (!byName)
    {
        property.writeValueToStream(this, out);
        return;
    }
    // A value too large for its size field is refused by the header, which marks the stream
    // failed: a cut size would misplace every later record.
    streambase::TinyVariableSizeChunkHeader<streambase::ObjectOutputStream> header(
        hasOneByteSize(property.getValueType())
            ? streambase::TinyVariableSizeChunkHeader<streambase::ObjectOutputStream>::MAX_ONE_BYTE_SIZE
            : streambase::TinyVariableSizeChunkHeader<streambase::ObjectOutputStream>::MAX_TWO_BYTE_SIZE);
    out.writeChunkHeader(header);
    property.writeValueToStream(this, out);
    out.endChunk(header);
}

void AbstractEditableObjectTreeNode::writeProperties(streambase::ObjectOutputStream& out)
{
    const ObjectProperty* selected[MAX_WRITTEN_PROPERTIES];
    std::int32_t count = 0;
    const std::int32_t total = getNumProperties();
    for (std::int32_t i = 0; i < total; ++i)
    {
        const ObjectProperty* property = getProperty(i);
        if (property == nullptr || !shouldWriteProperty(out, *property))
            continue;
        if (count == MAX_WRITTEN_PROPERTIES)
        {
            // The count is one byte: a 256th record could not be counted and would make the
            // reader take it for the start of the children.
            out.setError();
            streambase::logStreamWarning(out.getLogger(), WRITE_PROPERTIES_SOURCE, "More than 255 properties of \"",
                                         getClassName().getChars(), "\" to write: object not written");
            return;
        }
        selected[count++] = property;
    }
    out.write8(static_cast<std::uint8_t>(count));
    for (std::int32_t i = 0; i < count; ++i)
        writeProperty(out, *selected[i]);
}

ObjectProperty* AbstractEditableObjectTreeNode::readProperty(streambase::ObjectInputStream& in, bool skipValue)
{
    const bool chunked = isChunked(in);
    const std::int32_t namingMode = in.getNamingMode();
    const std::int32_t purpose = in.getPurpose();

    ObjectProperty* property = nullptr;
    // The stream's own string, not a copy: no string lock per record. An index beyond the
    // table reads as the empty name.
    static const qz::string::DynamicString noName;
    const qz::string::DynamicString* name = &noName;
    if (!isByName(namingMode))
    {
        property = getProperty(in.read8());
        if (property == nullptr)
            return nullptr;
    }
    else
    {
        if (const qz::string::DynamicString* entry = in.readStringEntry())
            name = entry;
        property = findPropertyByName(*name);
        if (property == nullptr && !chunked)
            return nullptr;
    }

    std::int32_t storedType = property != nullptr ? property->getValueType() : 0;
    if (purpose != PURPOSE_NO_TYPE_CODES)
        storedType = in.read8();

    std::uint32_t size = 0;
    if (chunked)
    {
        const std::int32_t version = in.getVersion();
        size = version >= 1 && version <= 10 ? in.read8() : in.readTinySize();
    }

    if (property != nullptr && storedType == property->getValueType())
    {
        if (skipValue)
        {
            in.skip(size);
        }
        else
        {
            // A chunk confines the value: whatever the value reader does, the next record
            // starts right after the chunk.
            const std::uint32_t end = in.getPosition() + size;
            property->readValueFromStream(this, in);
            if (chunked && in.getPosition() != end)
            {
                if (in.getPosition() < end)
                    in.skip(end - in.getPosition());
                else
                    in.setError();
            }
        }
        if (namingMode != NAMING_CHANGED_BY_NAME && purpose != PURPOSE_NO_TYPE_CODES &&
            purpose != PURPOSE_NO_CHANGE_CLEAR)
        {
            setPropertyFlags(property->getIndex(), getPropertyFlags(property->getIndex()) & ~PROPERTY_CHANGED);
        }
        return property;
    }

    if (!chunked)
        return nullptr;
    if (property == nullptr)
        streambase::logStreamWarning(in.getLogger(), READ_PROPERTY_SOURCE, "No property with name \"", name->getChars(),
                                     "\" for \"", getClassName().getChars(), "\" found: ignoring data");
    else
        streambase::logStreamWarning(in.getLogger(), READ_PROPERTY_SOURCE, "Property ", property->getName().getChars(),
                                     " type for \"", getClassName().getChars(), "\" has changed: ignoring data");
    in.skip(size);
    return nullptr;
}

bool AbstractEditableObjectTreeNode::readProperties(streambase::ObjectInputStream& in, bool skipValues)
{
    const std::int32_t version = in.getVersion();
    const std::uint32_t count = version >= 1 && version <= 15 ? in.read32() : in.read8();
    bool allRead = true;
    for (std::uint32_t i = 0; i < count; ++i)
    {
        if (in.getBytesLeft() == 0)
            return false;
        if (readProperty(in, skipValues) == nullptr)
            allRead = false;
    }
    return allRead;
}

bool AbstractEditableObjectTreeNode::shouldWriteChild(const streambase::ObjectOutputStream& out,
                                                      IObjectTreeNode* child) const
{
    const auto* node = dynamic_cast<const AbstractEditableObjectTreeNode*>(child);
    if (node == nullptr)
        return false;
    const std::uint32_t flags = node->getFlags();
    if ((flags & CLASS_FLAG_NET_SYNC_JOIN_DATA_ONLY) != 0 && out.getPurpose() != PURPOSE_JOIN_DATA)
        return false;
    return (flags & (CLASS_FLAG_NO_SAVE | CLASS_FLAG_IGNORE_WRITE | CLASS_FLAG_EDITOR_ONLY)) == 0;
}

void AbstractEditableObjectTreeNode::writeChild(streambase::ObjectOutputStream& out, IObjectTreeNode* child)
{
    out.write32(child->getObjectClass()->getClassId());
    if (auto* node = dynamic_cast<AbstractEditableObjectTreeNode*>(child))
        node->write(out);
}

void AbstractEditableObjectTreeNode::writeChildren(streambase::ObjectOutputStream& out)
{
    qz::container::Vector<IObjectTreeNode*> written;
    qz::lang::SharedPointer<IObjectTreeNodeIterator> iterator = getChildIterator();
    if (iterator)
    {
        while (IObjectTreeNode* child = iterator->next())
        {
            if (shouldWriteChild(out, child))
                written.pushBack(child);
        }
    }
    if (!written.empty() && childWriteDepth >= MAX_CHILD_DEPTH)
    {
        // No reader would take these children back.
        out.setError();
        streambase::logStreamWarning(out.getLogger(), WRITE_CHILDREN_SOURCE, "Children of \"",
                                     getClassName().getChars(), "\" nested too deep: not written");
        out.write32(0);
        return;
    }
    out.write32(written.size());
    ++childWriteDepth;
    for (IObjectTreeNode* child : written)
        writeChild(out, child);
    --childWriteDepth;
}

IObjectTreeNode* AbstractEditableObjectTreeNode::readChild(streambase::ObjectInputStream& in)
{
    const std::uint32_t classId = in.read32();
    // Children are made by the manager of this node's environment, the one the stream was
    // opened for: the stream itself only knows how to resolve handles.
    objectbase::ObjectManager* manager = getObjectManager();
    if (manager == nullptr || in.hasError())
        return nullptr;
    if (childReadDepth >= MAX_CHILD_DEPTH)
    {
        in.setError();
        streambase::logStreamWarning(in.getLogger(), READ_CHILD_SOURCE, "Children of \"", getClassName().getChars(),
                                     "\" nested too deep: not read");
        return nullptr;
    }
    objectbase::IObject* object = manager->createObject(classId);
    auto* child = dynamic_cast<AbstractEditableObjectTreeNode*>(object);
    if (child == nullptr)
    {
        if (object != nullptr)
            manager->deleteObject(object);
        return nullptr;
    }
    ++childReadDepth;
    child->read(in, false);
    --childReadDepth;
    addChild(child);
    return child;
}

bool AbstractEditableObjectTreeNode::readChildren(streambase::ObjectInputStream& in)
{
    const std::uint32_t count = in.read32();
    for (std::uint32_t i = 0; i < count; ++i)
    {
        if (in.getBytesLeft() == 0)
            break;
        readChild(in);
    }
    return true;
}

} // namespace qz::engine::base::treebase
