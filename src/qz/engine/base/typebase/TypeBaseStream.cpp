// A type's record in object streams and the resolution of the GUIDs it read.

#include "qz/engine/base/ObjectProperty.h"
#include "qz/engine/base/objectbase/ClassFlags.h"
#include "qz/engine/base/objectbase/ObjectClass.h"
#include "qz/engine/base/objectbase/ObjectManager.h"
#include "qz/engine/base/streambase/ObjectInputStream.h"
#include "qz/engine/base/streambase/ObjectOutputStream.h"
#include "qz/engine/base/streambase/SizeChunkHeader.h"
#include "qz/engine/base/typebase/TypeBase.h"
#include "qz/engine/base/typebase/TypeInputStream.h"
#include "qz/engine/base/typebase/TypeManager.h"

#include <cstring>

namespace qz::engine::base::typebase {

namespace {

constexpr std::uint32_t CHILD_STATIC = 0x1;
constexpr std::uint32_t CHILD_EDITOR_ONLY = 0x2;

/// Nesting of type records in the read or write under way.
thread_local std::int32_t typeRecordDepth = 0;
thread_local std::string lastTypeRecordWarning;

struct DepthGuard
{
    DepthGuard() { ++typeRecordDepth; }
    ~DepthGuard() { --typeRecordDepth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;
};

void writeText(streambase::ObjectOutputStream& out, const char* text)
{
    const char* value = text != nullptr ? text : "";
    out.writeBytes(value, static_cast<std::uint32_t>(std::strlen(value) + 1));
}

std::string guidText(const GUID& guid)
{
    char text[GUID::TEXT_CAPACITY];
    guid.format(text, sizeof text);
    return text;
}

/// Moves to a record's end; one that lies beyond the stream fails it.
void skipTo(streambase::ObjectInputStream& in, std::uint32_t end)
{
    if (in.getPosition() < end)
        in.skip(end - in.getPosition());
    else if (in.getPosition() > end)
        in.setError();
}

bool isHandleValueType(std::int32_t code)
{
    return code == 10 || code == 23 || (code >= 31 && code <= 34);
}

TypeManager* readerManager(streambase::ObjectInputStream& in, TypeManager* fallback)
{
    if (TypeInputStream* types = in.asTypeInputStream())
    {
        if (types->getTypeManager() != nullptr)
            return types->getTypeManager();
    }
    return fallback;
}

} // namespace

const std::string& TypeBase::getLastRecordWarning()
{
    return lastTypeRecordWarning;
}

void TypeBase::writeComponentTypes(streambase::ObjectOutputStream& out)
{
    std::uint32_t own = 0;
    for (const ComponentType& entry : m_componentTypes)
    {
        if ((entry.flags & ENTRY_INHERITED) == 0)
            ++own;
    }
    out.write32(own);
    for (const ComponentType& entry : m_componentTypes)
    {
        if ((entry.flags & ENTRY_INHERITED) == 0)
            out.writeUH(entry.type);
    }
}

void TypeBase::write(streambase::ObjectOutputStream& out)
{
    if (typeRecordDepth >= MAX_CHILD_DEPTH)
    {
        out.setError();
        return;
    }
    DepthGuard depth;
    out.write32(getFlags());
    writeComponentTypes(out);
    out.write32(m_removedInheritedComponentTypes.size());
    for (handle::UH type : m_removedInheritedComponentTypes)
        out.writeUH(type);

    std::uint32_t own = 0;
    for (std::uint32_t i = 0; i < m_customProperties.size(); ++i)
    {
        if (i < m_customPropertyInherited.size() && m_customPropertyInherited[i] == 0)
            ++own;
    }
    out.write32(own);
    for (std::uint32_t i = 0; i < m_customProperties.size(); ++i)
    {
        if (i >= m_customPropertyInherited.size() || m_customPropertyInherited[i] != 0)
            continue;
        const ObjectProperty* property = m_customProperties[i];
        out.write32(static_cast<std::uint32_t>(property->getValueType()));
        out.writeString(property->getName());
        writeText(out, property->getFlagText());
        writeText(out, property->getDescription());
        property->writeValueToStream(this, out);
    }

    out.write32(m_propertyFlagOverrides.size());
    for (const FlagOverride& entry : m_propertyFlagOverrides)
    {
        out.writeString(entry.name);
        out.write32(entry.flags);
    }
    writeProperties(out);
    writeChildren(out);
    out.writeString(m_typeScript);
    streambase::SizeChunkHeader reserved;
    out.writeChunkHeader(reserved);
    out.endChunk(reserved);
}

void TypeBase::writeChild(streambase::ObjectOutputStream& out, treebase::IObjectTreeNode* child)
{
    TypeBase* type = cast(child);
    if (type == nullptr)
        return;
    std::uint32_t header = 0;
    if (type->isStaticType())
        header |= CHILD_STATIC;
    if ((type->getFlags() & objectbase::CLASS_FLAG_EDITOR_ONLY) != 0)
        header |= CHILD_EDITOR_ONLY;
    out.write32(header);
    streambase::SizeChunkHeader chunk;
    out.writeChunkHeader(chunk);
    if (type->isStaticType())
        out.writeGUID(type->getGUID());
    else
        out.write32(type->getObjectClass()->getClassId());
    type->write(out);
    out.endChunk(chunk);
}

bool TypeBase::read(streambase::ObjectInputStream& in, bool skipValues)
{
    if (typeRecordDepth >= MAX_CHILD_DEPTH)
    {
        in.setError();
        return false;
    }
    DepthGuard depth;
    m_typeFlags |= TYPE_READ_FROM_BINARY;
    setFlags(in.read32());

    // Own component types come back through resolveGUIDs.
    for (std::uint32_t i = 0; i < m_componentTypes.size();)
    {
        if ((m_componentTypes[i].flags & ENTRY_INHERITED) == 0)
            m_componentTypes.erase(m_componentTypes.begin() + i);
        else
            ++i;
    }
    // Every count is checked against the bytes left before anything grows.
    std::uint32_t count = in.read32();
    for (std::uint32_t i = 0; i < count && in.getBytesLeft() >= 16; ++i)
    {
        GUID guid;
        in.readGUID(guid);
        m_pendingComponentTypeGUIDs.pushBack(guid);
    }
    count = in.read32();
    for (std::uint32_t i = 0; i < count && in.getBytesLeft() >= 16; ++i)
    {
        GUID guid;
        in.readGUID(guid);
        m_pendingRemovedInheritedGUIDs.pushBack(guid);
    }

    count = in.read32();
    for (std::uint32_t i = 0; i < count && in.getBytesLeft() != 0 && !in.hasError(); ++i)
    {
        const std::int32_t code = static_cast<std::int32_t>(in.read32());
        qz::string::DynamicString name;
        in.readString(name);
        const std::string flagText = in.readCString();
        const std::string editorText = in.readCString();
        // A type read again (a static type in a second load) keeps its one property.
        ObjectProperty* property = findPropertyByName(name);
        bool own = false;
        for (std::uint32_t k = 0; k < m_customProperties.size(); ++k)
            own = own || m_customProperties[k] == property;
        if (!own || property->getValueType() != code)
            property = createCustomProperty(code, name, nullptr, flagText.c_str(), editorText.c_str(), 0);
        if (property == nullptr)
        {
            // The value's encoding is unknown: nothing after it can be found.
            in.setError();
            return false;
        }
        property->readValueFromStream(this, in);
    }

    count = in.read32();
    for (std::uint32_t i = 0; i < count && in.getBytesLeft() >= 8; ++i)
    {
        qz::string::DynamicString name;
        in.readString(name);
        const std::uint32_t flags = in.read32();
        if (!name.isEmpty() && findPropertyByName(name) != nullptr)
            setInstancePropertyNoNetSyncFlag(name, (flags & PROPERTY_NO_NET_SYNC_MARK) != 0);
    }

    const bool propertiesRead = readProperties(in, skipValues);
    const bool childrenRead = readChildren(in);
    qz::string::DynamicString script;
    in.readString(script);
    if (!script.isEmpty())
        setTypeScript(script);
    in.skip(in.read32());
    m_typeFlags &= ~TYPE_SCRIPT_PENDING;
    m_scriptDirtyState = 0;
    return propertiesRead && childrenRead && !in.hasError();
}

bool TypeBase::readChildren(streambase::ObjectInputStream& in)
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

TypeBase* TypeBase::readChild(streambase::ObjectInputStream& in)
{
    const std::uint32_t header = in.read32();
    const std::uint32_t size = in.read32();
    if (in.hasError() || size > in.getBytesLeft())
    {
        in.skip(size);
        return nullptr;
    }
    const std::uint32_t end = in.getPosition() + size;
    if ((header & CHILD_EDITOR_ONLY) != 0)
    {
        in.skip(size);
        return nullptr;
    }
    TypeManager* manager = readerManager(in, getTypeManager());
    TypeBase* child = nullptr;
    if ((header & CHILD_STATIC) != 0)
    {
        GUID guid;
        in.readGUID(guid);
        child = manager != nullptr ? manager->findTypeByGUID(guid) : nullptr;
        // Adopting this type or an ancestor would make the tree a cycle.
        if (child != nullptr && (child == this || inheritsFromType(child)))
            child = nullptr;
        if (child == nullptr)
        {
            lastTypeRecordWarning = "Cannot create static type " + guidText(guid) + " as a child for " +
                                    getName().getChars() +
                                    ". No such type exists, maybe it should be flagged as EditorOnly?";
            skipTo(in, end);
            return nullptr;
        }
        addChild(child);
    }
    else
    {
        const std::uint32_t classId = in.read32();
        const objectbase::ObjectClass* objectClass = objectbase::ObjectClass::findByClassId(classId);
        if (manager != nullptr && objectClass != nullptr && objectClass->isOfClass(TypeBase::getStaticObjectClass()))
            child = manager->createTypeObjectByClassId(classId);
        if (child == nullptr)
        {
            lastTypeRecordWarning = std::string("Invalid type class ID in ") + getName().getChars();
            skipTo(in, end);
            return nullptr;
        }
        child->m_typeFlags |= TYPE_READ_FROM_BINARY;
        child->m_instanceClass = m_instanceClass;
        child->copyPropertiesFrom(this);
        child->setFlags(getFlags());
        addChild(child);
    }
    child->read(in, false);
    skipTo(in, end);
    return child;
}

void TypeBase::resolveGUIDs()
{
    objectbase::ObjectManager* manager = getObjectManager();
    auto find = [manager](const GUID& guid) -> TypeBase* {
        if (manager == nullptr)
            return nullptr;
        objectbase::IObject* object = manager->getObjectByGUID(guid);
        if (object == nullptr)
            object = manager->resolveDummyObject(guid);
        return cast(object);
    };

    qz::container::Vector<GUID> pending = m_pendingComponentTypeGUIDs;
    m_pendingComponentTypeGUIDs.clear();
    for (std::uint32_t k = 0; k < pending.size(); ++k)
    {
        if (TypeBase* type = find(pending[k]))
            addComponentType(type->getUnifiedHandle(), false, true);
        else
            lastTypeRecordWarning = std::string("Invalid GUID given for ") + getName().getChars() + " component " +
                                    std::to_string(k) + " (see .qzt script or type binary)";
    }
    pending = m_pendingRemovedInheritedGUIDs;
    m_pendingRemovedInheritedGUIDs.clear();
    for (std::uint32_t k = 0; k < pending.size(); ++k)
    {
        TypeBase* type = find(pending[k]);
        if (type == nullptr)
        {
            lastTypeRecordWarning = std::string("Invalid inherited GUID to remove given for ") + getName().getChars() +
                                    " in call " + std::to_string(k) + " (see .qzt script or type binary)";
            continue;
        }
        const handle::UH uh = type->getUnifiedHandle();
        if (!removeComponentType(uh, false, true) && (m_typeFlags & TYPE_READ_FROM_BINARY) != 0 &&
            m_removedInheritedComponentTypes.find(uh) == m_removedInheritedComponentTypes.end())
            m_removedInheritedComponentTypes.pushBack(uh);
    }
    const qz::container::TinyVector<PendingGUIDProperty> properties = m_pendingGUIDProperties;
    m_pendingGUIDProperties.clear();
    for (const PendingGUIDProperty& entry : properties)
    {
        if (TypeBase* type = find(entry.guid))
            entry.property->setUH(this, type->getUnifiedHandle());
        else
            lastTypeRecordWarning = std::string("Cannot resolve GUID for property ") + entry.property->getName().getChars();
    }

    m_typeFlags &= ~TYPE_SCRIPT_PENDING;
    m_scriptDirtyState = 0;
    if ((m_typeFlags & TYPE_RESAVE_REQUESTED) != 0)
    {
        m_typeFlags &= ~TYPE_RESAVE_REQUESTED;
        m_scriptDirtyState = 2;
    }
    if ((m_typeFlags & TYPE_READ_FROM_BINARY) != 0)
    {
        for (std::int32_t i = getClassPropertyCount(); i < getNumProperties(); ++i)
        {
            const ObjectProperty* property = getProperty(i);
            if (property != nullptr && isHandleValueType(property->getValueType()) &&
                (getPropertyFlags(i) & PROPERTY_CUSTOMIZED) != 0)
                passValueToChildren(i);
        }
    }
}

void TypeBase::resolveGUIDsRecursively()
{
    // A list keeps deep trees off the stack; parents go before their children.
    qz::container::Vector<TypeBase*> pending;
    pending.pushBack(this);
    while (!pending.empty())
    {
        TypeBase* type = pending.back();
        pending.popBack();
        type->resolveGUIDs();
        for (std::int32_t i = type->getNumChildren() - 1; i >= 0; --i)
            pending.pushBack(type->getChild(i));
    }
}

} // namespace qz::engine::base::typebase
