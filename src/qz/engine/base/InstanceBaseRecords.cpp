// The instance's records in object streams: components, properties and children, with the
// version rules of older streams and the handling of missing types.

#include "qz/engine/base/ComponentBase.h"
#include "qz/engine/base/InstanceBase.h"
#include "qz/engine/base/InstanceInputStream.h"
#include "qz/engine/base/InstanceManager.h"
#include "qz/engine/base/ObjectProperty.h"
#include "qz/engine/base/objectbase/ClassFlags.h"
#include "qz/engine/base/objectbase/ObjectManager.h"
#include "qz/engine/base/streambase/ObjectInputStream.h"
#include "qz/engine/base/streambase/ObjectOutputStream.h"
#include "qz/engine/base/streambase/SizeChunkHeader.h"
#include "qz/engine/base/streambase/StreamLog.h"
#include "qz/engine/base/typebase/DummyTypeHolder.h"
#include "qz/engine/base/typebase/TypeBase.h"
#include "qz/engine/base/typebase/TypeManager.h"

namespace qz::engine::base {

namespace {

using namespace instancerecord;

const char* const WRITE_SOURCE = "qz::engine::base::InstanceBase::write";
const char* const READ_SOURCE = "qz::engine::base::InstanceBase::read";

/// Nesting of component and child records in the read or write under way: each level costs
/// the stream a few bytes but the reader a chain of stack frames.
thread_local std::int32_t recordDepth = 0;

thread_local std::string lastRecordWarning;

struct DepthGuard
{
    DepthGuard() { ++recordDepth; }
    ~DepthGuard() { --recordDepth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;
};

void composeWarning(const char* before, const char* middle, const char* after)
{
    lastRecordWarning = before;
    lastRecordWarning += middle;
    lastRecordWarning += after;
}

void composeGUIDWarning(const char* before, const GUID& guid, const char* after)
{
    char text[GUID::TEXT_CAPACITY];
    guid.format(text, sizeof text);
    composeWarning(before, text, after);
}

bool isSized(const streambase::ObjectInputStream& in)
{
    const std::int32_t version = in.getVersion();
    return version == 0 || version >= 12 || in.getNamingMode() == MODE_FILE;
}

bool hasRecordGUID(std::int32_t mode, std::int32_t version)
{
    return (mode == MODE_FILE || mode == MODE_DIFFERENCE) && (version == 0 || version >= 8);
}

bool hasWideCounts(std::int32_t version)
{
    return version >= 1 && version <= 15;
}

/// Skips a record the reader cannot use. Without a size it cannot be passed over: the
/// stream is failed rather than the rest misread.
void skipRecord(streambase::ObjectInputStream& in, bool sized, std::uint32_t size)
{
    if (sized)
        in.skip(size);
    else
        in.setError();
}

/// Whether the record's bytes are all there; a record that is not fails the stream.
bool recordFits(streambase::ObjectInputStream& in, bool sized, std::uint32_t size)
{
    if (!sized || size <= in.getBytesLeft())
        return true;
    in.skip(size);
    return false;
}

/// After a record that was read: the next one starts right after it, whatever the object
/// made of its bytes.
void closeRecord(streambase::ObjectInputStream& in, bool sized, std::uint32_t end)
{
    if (!sized)
        return;
    if (in.getPosition() < end)
        in.skip(end - in.getPosition());
    else if (in.getPosition() > end)
        in.setError();
}

/// The reading context: the stream's, else the instance's own managers.
InstanceManager* contextInstanceManager(streambase::ObjectInputStream& in, const InstanceBase& instance)
{
    if (InstanceInputStream* context = in.asInstanceInputStream())
    {
        if (context->getInstanceManager() != nullptr)
            return context->getInstanceManager();
    }
    return instance.getInstanceManager();
}

typebase::TypeManager* contextTypeManager(streambase::ObjectInputStream& in, const InstanceBase& instance)
{
    if (InstanceInputStream* context = in.asInstanceInputStream())
    {
        if (context->getTypeManager() != nullptr)
            return context->getTypeManager();
    }
    return instance.getTypeManager();
}

bool forcesNewObjects(streambase::ObjectInputStream& in)
{
    InstanceInputStream* context = in.asInstanceInputStream();
    return context != nullptr && context->getForceNewObjects();
}

InstanceBase* findInstanceByGUID(InstanceManager* manager, const GUID& guid)
{
    if (manager == nullptr || manager->getObjectManager() == nullptr || guid == GUID_NONE)
        return nullptr;
    return InstanceBase::cast(manager->getObjectManager()->getObjectByGUID(guid));
}

/// Whether candidate may be read into or attached here: not this instance, not one of its
/// ancestors (which are being read further up), and not a component.
bool canTakeAsChild(const InstanceBase& parent, InstanceBase* candidate)
{
    return candidate != nullptr && candidate != &parent && !candidate->isDescendant(&parent) &&
           ComponentBase::cast(candidate) == nullptr;
}

/// A count the format cannot hold fails the stream with a warning; the caller then writes
/// a count of 0, so that the records that follow still parse.
bool fitsCount(streambase::ObjectOutputStream& out, std::uint32_t count, std::uint32_t limit, const char* what,
               const InstanceBase& instance)
{
    if (count <= limit)
        return true;
    out.setError();
    streambase::logStreamWarning(out.getLogger(), WRITE_SOURCE, "Too many ", what, " of \"",
                                 instance.getClassName().getChars(), "\" to write: none written");
    return false;
}

} // namespace

const std::string& InstanceBase::getLastRecordWarning()
{
    return lastRecordWarning;
}

// Writing ------------------------------------------------------------------------------

void InstanceBase::write(streambase::ObjectOutputStream& out)
{
    if (out.getNamingMode() == MODE_DIFFERENCE)
    {
        qz::container::Vector<const InstanceBase*> attached;
        for (InstanceBase* child : m_children)
        {
            if ((child->getStateFlags() & STATE_RUNTIME_ATTACHED) != 0)
                attached.pushBack(child);
        }
        if (!fitsCount(out, attached.size(), MAX_COMPONENTS, "re-attached children", *this))
        {
            out.write8(0);
        }
        else
        {
            out.write8(static_cast<std::uint8_t>(attached.size()));
            for (const InstanceBase* child : attached)
                out.writeGUID(child->getGUID());
        }
    }
    if (recordDepth >= MAX_CHILD_DEPTH)
    {
        // No reader would take these records back.
        out.setError();
        streambase::logStreamWarning(out.getLogger(), WRITE_SOURCE, "Records of \"", getClassName().getChars(),
                                     "\" nested too deep: not written");
        return;
    }
    DepthGuard depth;
    writeComponents(out);
    writeProperties(out);
    writeChildren(out);
}

void InstanceBase::writeComponents(streambase::ObjectOutputStream& out)
{
    if (!fitsCount(out, m_removedComponentTypes.size(), MAX_COMPONENTS, "removed component types", *this))
    {
        out.write8(0);
    }
    else
    {
        out.write8(static_cast<std::uint8_t>(m_removedComponentTypes.size()));
        for (handle::UH type : m_removedComponentTypes)
            out.writeUH(type);
    }

    qz::container::Vector<ComponentBase*> written;
    for (ComponentBase* component : m_components)
    {
        if (shouldWriteComponent(out, component))
            written.pushBack(component);
    }
    if (!fitsCount(out, written.size(), MAX_COMPONENTS, "components", *this))
    {
        out.write8(0);
        return;
    }
    out.write8(static_cast<std::uint8_t>(written.size()));
    for (ComponentBase* component : written)
        writeComponent(out, component);
}

void InstanceBase::writeComponent(streambase::ObjectOutputStream& out, ComponentBase* component)
{
    const handle::UH type = component->getTypeUH();
    if (out.getPurpose() == TARGET_TYPE_LIST)
    {
        std::uint16_t position = NO_TYPE_LIST_INDEX;
        objectbase::ObjectManager* manager = getObjectManager();
        if (typebase::TypeBase* typeObject =
                manager != nullptr ? typebase::TypeBase::cast(manager->getObjectByUH(type)) : nullptr)
        {
            const std::int32_t index = typeObject->getTypeListIndex();
            if (index >= 0 && index < NO_TYPE_LIST_INDEX)
                position = static_cast<std::uint16_t>(index);
        }
        out.write16(position);
    }
    else
    {
        out.writeUH(type);
    }

    // The reader counts only the type's own components of that type; so does the writer.
    std::uint8_t ordinal = NOT_FROM_TYPE;
    if ((component->getComponentFlags() & ComponentBase::COMPONENT_FROM_TYPE) != 0)
    {
        std::uint32_t before = 0;
        for (ComponentBase* other : m_components)
        {
            if (other == component)
                break;
            if (other->getTypeUH() == type && (other->getComponentFlags() & ComponentBase::COMPONENT_FROM_TYPE) != 0)
                ++before;
        }
        ordinal = static_cast<std::uint8_t>(before < NOT_FROM_TYPE ? before : NOT_FROM_TYPE);
    }
    out.write8(ordinal);
    const std::int32_t mode = out.getNamingMode();
    if (mode == MODE_FILE || mode == MODE_DIFFERENCE)
        out.writeGUID(component->getGUID());
    streambase::SizeChunkHeader header;
    out.writeChunkHeader(header);
    component->write(out);
    out.endChunk(header);
}

void InstanceBase::writeChildren(streambase::ObjectOutputStream& out)
{
    qz::container::Vector<InstanceBase*> written;
    for (InstanceBase* child : m_children)
    {
        if (shouldWriteChild(out, child))
            written.pushBack(child);
    }
    if (!fitsCount(out, written.size(), MAX_CHILDREN, "children", *this))
    {
        out.write32(0);
        return;
    }
    out.write32(written.size());
    for (InstanceBase* child : written)
        writeChild(out, child);
}

void InstanceBase::writeChild(streambase::ObjectOutputStream& out, treebase::IObjectTreeNode* child)
{
    InstanceBase* instance = cast(child);
    if (instance == nullptr)
        return;
    out.writeUH(instance->getTypeUH());
    const std::int32_t mode = out.getNamingMode();
    if (mode == MODE_FILE || mode == MODE_DIFFERENCE)
        out.writeGUID(instance->getGUID());
    streambase::SizeChunkHeader header;
    out.writeChunkHeader(header);
    instance->write(out);
    out.endChunk(header);
}

bool InstanceBase::shouldWriteChild(const streambase::ObjectOutputStream& out, treebase::IObjectTreeNode* child) const
{
    if (!AbstractEditableObjectTreeNode::shouldWriteChild(out, child))
        return false;
    if (out.getNamingMode() != MODE_DIFFERENCE)
        return true;
    const InstanceBase* instance = cast(child);
    return instance != nullptr && (instance->getStateFlags() & STATE_RUNTIME_CREATED) != 0;
}

bool InstanceBase::shouldWriteComponent(const streambase::ObjectOutputStream& out, ComponentBase* component) const
{
    return shouldWriteChild(out, component);
}

bool InstanceBase::shouldWriteProperty(const streambase::ObjectOutputStream& out, const ObjectProperty& property) const
{
    const std::uint32_t flags = property.getFlags();
    if ((flags & ObjectProperty::FLAG_NO_SAVE) != 0)
        return false;
    const std::uint32_t state = getPropertyFlags(property.getIndex());
    const std::int32_t mode = out.getNamingMode();
    if (mode == MODE_DIFFERENCE &&
        ((flags & ObjectProperty::FLAG_NO_DIFF_SAVE) != 0 || (state & PROPERTY_CHANGED) == 0))
        return false;
    if (mode == MODE_FILE && (flags & ObjectProperty::FLAG_NO_EDITOR_SAVE) != 0)
        return false;
    const bool joinData = out.getPurpose() == TARGET_JOIN_DATA;
    if ((flags & ObjectProperty::FLAG_NET_SYNC_JOIN_DATA_ONLY) != 0 && !joinData)
        return false;
    if ((flags & ObjectProperty::FLAG_CHECK_NET_SYNC_SUPPORTED_FOR_JOIN_DATA) != 0 && joinData && !isNetSyncEnabled())
        return false;
    return (state & PROPERTY_NOT_INHERITED) != 0;
}

// Reading ------------------------------------------------------------------------------

bool InstanceBase::read(streambase::ObjectInputStream& in, bool existing)
{
    if (recordDepth >= MAX_CHILD_DEPTH)
    {
        in.setError();
        streambase::logStreamWarning(in.getLogger(), READ_SOURCE, "Records of \"", getClassName().getChars(),
                                     "\" nested too deep: not read");
        return false;
    }
    DepthGuard depth;
    if (in.getNamingMode() == MODE_DIFFERENCE)
    {
        InstanceManager* manager = contextInstanceManager(in, *this);
        const std::uint32_t count = in.read8();
        for (std::uint32_t i = 0; i < count && in.getBytesLeft() != 0; ++i)
        {
            GUID guid;
            in.readGUID(guid);
            InstanceBase* child = findInstanceByGUID(manager, guid);
            if (!existing && canTakeAsChild(*this, child))
                addChild(child);
        }
    }
    if (!readComponents(in, existing))
        return false;
    const bool propertiesRead = readProperties(in, existing);
    const bool childrenRead = readChildren(in);
    return propertiesRead && childrenRead;
}

bool InstanceBase::readComponents(streambase::ObjectInputStream& in, bool existing)
{
    const std::int32_t version = in.getVersion();
    const bool wide = hasWideCounts(version);
    InstanceManager* manager = contextInstanceManager(in, *this);
    if (version == 0 || version >= 6)
    {
        const std::uint32_t removed = wide ? in.read32() : in.read8();
        for (std::uint32_t i = 0; i < removed && in.getBytesLeft() != 0; ++i)
        {
            handle::UH type;
            GUID guid;
            in.readUHWithGUID(type, guid, true);
            if (version >= 1 && version <= 8)
                in.skip(4);
            ComponentBase* component = type != handle::UH_NONE ? findComponentByExactType(type) : nullptr;
            if (component == nullptr)
            {
                if (!existing)
                    composeGUIDWarning("Cannot delete component, missing component of type ", guid,
                                       ". Save the map to remove this warning.");
            }
            else if (manager != nullptr)
            {
                manager->deleteInstanceInstantly(component);
            }
        }
    }
    const std::uint32_t count = wide ? in.read32() : in.read8();
    for (std::uint32_t i = 0; i < count; ++i)
    {
        readComponent(in, existing);
        if (in.getBytesLeft() == 0 || in.hasError())
            return false;
    }
    return !in.hasError();
}

ComponentBase* InstanceBase::readComponent(streambase::ObjectInputStream& in, bool existing)
{
    const std::int32_t version = in.getVersion();
    const std::int32_t mode = in.getNamingMode();
    handle::UH type;
    GUID typeGUID;
    if (in.getPurpose() == TARGET_TYPE_LIST)
    {
        const std::uint32_t position = in.read16();
        typebase::TypeManager* types = contextTypeManager(in, *this);
        if (types != nullptr && position < types->getTypeList().size())
        {
            if (typebase::TypeBase* entry = types->getTypeList()[position])
            {
                type = entry->getUnifiedHandle();
                typeGUID = entry->getGUID();
            }
        }
    }
    else
    {
        in.readUHWithGUID(type, typeGUID, true);
    }
    const std::int32_t ordinal =
        hasWideCounts(version) ? static_cast<std::int32_t>(in.read32()) : static_cast<std::int8_t>(in.read8());
    GUID guid;
    if (hasRecordGUID(mode, version))
        in.readGUID(guid);
    const bool sized = isSized(in);
    const std::uint32_t size = sized ? in.read32() : 0;
    const std::uint32_t end = in.getPosition() + size;
    // A record cut off by the end of the stream makes nothing.
    if (in.hasError() || !recordFits(in, sized, size))
        return nullptr;

    InstanceManager* manager = contextInstanceManager(in, *this);
    if (ordinal == -1)
    {
        ComponentBase* component = nullptr;
        bool created = false;
        if ((existing || mode == MODE_DIFFERENCE) && guid != GUID_NONE)
        {
            for (ComponentBase* candidate : m_components)
            {
                if (candidate->getGUID() == guid)
                {
                    component = candidate;
                    break;
                }
            }
        }
        if (component == nullptr && manager != nullptr && type != handle::UH_NONE)
        {
            component = manager->createNewComponent(this, type);
            created = component != nullptr;
        }
        if (component != nullptr)
        {
            component->read(in, existing);
            closeRecord(in, sized, end);
            if (created)
                manager->registerInstance(component);
            return component;
        }
    }
    else if (ordinal >= 0 && type != handle::UH_NONE)
    {
        std::int32_t seen = 0;
        for (ComponentBase* candidate : m_components)
        {
            if (candidate->getTypeUH() != type ||
                (candidate->getComponentFlags() & ComponentBase::COMPONENT_FROM_TYPE) == 0)
                continue;
            if (seen++ == ordinal)
            {
                candidate->read(in, existing);
                closeRecord(in, sized, end);
                return candidate;
            }
        }
        objectbase::ObjectManager* objects = getObjectManager();
        typebase::TypeBase* typeObject =
            objects != nullptr ? typebase::TypeBase::cast(objects->getObjectByUH(type)) : nullptr;
        if (typeObject != nullptr && dynamic_cast<typebase::DummyTypeHolder*>(typeObject) == nullptr)
        {
            composeWarning("Component type ", typeObject->getName().getChars(),
                           " has been removed. Save the map to remove this warning.");
            skipRecord(in, sized, size);
            return nullptr;
        }
    }
    composeGUIDWarning("Cannot create component due to missing or deleted type ", typeGUID, "");
    skipRecord(in, sized, size);
    return nullptr;
}

bool InstanceBase::readChildren(streambase::ObjectInputStream& in)
{
    const std::uint32_t count = in.read32();
    for (std::uint32_t i = 0; i < count; ++i)
    {
        if (in.getBytesLeft() == 0 || in.hasError())
            return false;
        readChild(in);
    }
    return !in.hasError();
}

InstanceBase* InstanceBase::readChild(streambase::ObjectInputStream& in)
{
    const std::int32_t version = in.getVersion();
    const std::int32_t mode = in.getNamingMode();
    handle::UH type;
    GUID typeGUID;
    in.readUHWithGUID(type, typeGUID, true);
    GUID guid;
    if (hasRecordGUID(mode, version))
        in.readGUID(guid);
    const bool sized = isSized(in);
    const std::uint32_t size = sized ? in.read32() : 0;
    const std::uint32_t end = in.getPosition() + size;
    // A record cut off by the end of the stream makes nothing.
    if (in.hasError() || !recordFits(in, sized, size))
        return nullptr;

    InstanceManager* manager = contextInstanceManager(in, *this);
    if (!forcesNewObjects(in))
    {
        if (InstanceBase* found = findInstanceByGUID(manager, guid))
        {
            if (!canTakeAsChild(*this, found))
            {
                skipRecord(in, sized, size);
                return nullptr;
            }
            found->read(in, mode == MODE_FILE);
            closeRecord(in, sized, end);
            return found;
        }
    }
    InstanceBase* child = manager != nullptr && type != handle::UH_NONE
                              ? manager->createNewInstanceOrComponent(nullptr, type)
                              : nullptr;
    if (child != nullptr && ComponentBase::cast(child) != nullptr)
    {
        manager->deleteInstanceInstantlyWithoutSync(child);
        child = nullptr;
    }
    if (child == nullptr)
    {
        composeGUIDWarning("Cannot create child instance due to missing or deleted type ", typeGUID, "");
        skipRecord(in, sized, size);
        return nullptr;
    }
    child->read(in, false);
    closeRecord(in, sized, end);
    if (!addChild(child))
    {
        // Unattached, nothing would own it.
        manager->deleteInstanceInstantlyWithoutSync(child);
        return nullptr;
    }
    manager->registerInstance(child);
    return child;
}

} // namespace qz::engine::base
