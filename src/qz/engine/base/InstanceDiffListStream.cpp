// The difference save of a scene's instances: what differs from the loaded level.

#include "qz/engine/base/ComponentBase.h"
#include "qz/engine/base/InstanceBase.h"
#include "qz/engine/base/InstanceDiffList.h"
#include "qz/engine/base/InstanceInputStream.h"
#include "qz/engine/base/InstanceManager.h"
#include "qz/engine/base/objectbase/ClassFlags.h"
#include "qz/engine/base/objectbase/ObjectManager.h"
#include "qz/engine/base/streambase/ObjectInputStream.h"
#include "qz/engine/base/streambase/ObjectOutputStream.h"
#include "qz/engine/base/streambase/SizeChunkHeader.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <utility>

namespace qz::engine::base {

namespace {

using namespace instancerecord;

constexpr std::uint8_t KIND_BY_GUID = 0;
constexpr std::uint8_t KIND_TYPE_COMPONENT = 1;

/// A chunk header that holds the number of records the writer kept.
class ObjectCountHeader : public qz::stream::OutputStream<qz::lang::LittleEndian>::IChunkHeader
{
public:
    std::uint32_t getHeaderSize() const override { return 4; }
    void writeHeader(qz::stream::OutputStream<qz::lang::LittleEndian>& stream, std::uint32_t) override
    {
        stream.write32(count);
    }
    std::uint32_t count = 0;
};

struct GUIDBytesLess
{
    bool operator()(const GUID& a, const GUID& b) const { return std::memcmp(&a, &b, sizeof(GUID)) < 0; }
};

/// Whether the level's root would write object as a child of a level file.
bool isSaved(const InstanceBase& object)
{
    return (object.getFlags() & (objectbase::CLASS_FLAG_NET_SYNC_JOIN_DATA_ONLY | objectbase::CLASS_FLAG_NO_SAVE |
                                 objectbase::CLASS_FLAG_IGNORE_WRITE | objectbase::CLASS_FLAG_EDITOR_ONLY)) == 0;
}

std::uint32_t depthOf(const InstanceBase* object)
{
    std::uint32_t depth = 0;
    for (const ComponentBase* component = ComponentBase::cast(const_cast<InstanceBase*>(object)); component != nullptr;
         component = ComponentBase::cast(component->getOwner()))
    {
        ++depth;
        object = component->getOwner();
    }
    for (const treebase::IObjectTreeNode* node = object != nullptr ? object->getParent() : nullptr; node != nullptr;
         node = node->getParent())
        ++depth;
    return depth;
}

/// A one-byte count of what object lists; more is refused and counts as none.
std::uint8_t countOrRefuse(streambase::ObjectOutputStream& out, std::uint32_t count)
{
    if (count <= MAX_COMPONENTS)
        return static_cast<std::uint8_t>(count);
    out.setError();
    return 0;
}

/// Moves to a body's end; one past the stream fails it.
void skipTo(streambase::ObjectInputStream& in, std::uint32_t end)
{
    if (in.getPosition() < end)
        in.skip(end - in.getPosition());
    else if (in.getPosition() > end)
        in.setError();
}

} // namespace

void InstanceDiffList::write(streambase::ObjectOutputStream& out) const
{
    const std::set<GUID, GUIDBytesLess> deleted(m_deletedGUIDs.begin(), m_deletedGUIDs.end());
    out.write32(static_cast<std::uint32_t>(deleted.size()));
    for (const GUID& guid : deleted)
        out.writeGUID(guid);

    std::vector<std::pair<std::uint32_t, InstanceBase*>> candidates;
    candidates.reserve(m_instances.size());
    for (InstanceBase* object : m_instances)
    {
        const std::uint32_t state = object->getStateFlags();
        if (isSaved(*object) &&
            (state & (InstanceBase::STATE_RUNTIME_CREATED | InstanceBase::STATE_EXCLUDED_FROM_DIFF_SAVE)) == 0)
            candidates.emplace_back(depthOf(object), object);
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });

    ObjectCountHeader records;
    out.writeChunkHeader(records);
    for (const auto& [depth, object] : candidates)
    {
        const std::uint32_t start = out.getSize();
        out.writeString(object->getClassName());
        const ComponentBase* component = ComponentBase::cast(object);
        if (component != nullptr && (component->getComponentFlags() & ComponentBase::COMPONENT_FROM_TYPE) != 0 &&
            component->getOwner() != nullptr)
        {
            const InstanceBase* owner = component->getOwner();
            out.write8(KIND_TYPE_COMPONENT);
            out.writeGUID(owner->getGUID());
            out.writeUH(component->getTypeUH());
            // As the reader counts: the type's own components of that type.
            std::uint32_t ordinal = 0;
            for (std::int32_t i = 0; i < owner->getNumComponents(); ++i)
            {
                const ComponentBase* other = owner->getComponent(i);
                if (other == component)
                    break;
                if (other->getTypeUH() == component->getTypeUH() &&
                    (other->getComponentFlags() & ComponentBase::COMPONENT_FROM_TYPE) != 0)
                    ++ordinal;
            }
            out.write32(ordinal);
        }
        else
        {
            out.write8(KIND_BY_GUID);
            out.writeGUID(object->getGUID());
        }
        streambase::SizeChunkHeader body;
        out.writeChunkHeader(body);
        const std::uint32_t propertiesAt = out.getSize();
        object->writeProperties(out);
        bool changed = out.getSize() > propertiesAt && out.getData()[propertiesAt] != 0;

        // Re-attached children: a flag test alone, as they were not made while recording.
        qz::container::Vector<InstanceBase*> attached;
        qz::container::Vector<InstanceBase*> created;
        for (std::int32_t i = 0; i < object->getNumChildren(); ++i)
        {
            InstanceBase* child = object->getChild(i);
            if (child == nullptr || !isSaved(*child))
                continue;
            if ((child->getStateFlags() & InstanceBase::STATE_RUNTIME_CREATED) != 0)
                created.pushBack(child);
            else if ((child->getStateFlags() & InstanceBase::STATE_RUNTIME_ATTACHED) != 0)
                attached.pushBack(child);
        }
        const std::uint8_t attachedCount = countOrRefuse(out, attached.size());
        out.write8(attachedCount);
        for (std::uint32_t i = 0; i < attachedCount; ++i)
            out.writeGUID(attached[i]->getGUID());

        qz::container::Vector<ComponentBase*> components;
        for (std::int32_t i = 0; i < object->getNumComponents(); ++i)
        {
            ComponentBase* added = object->getComponent(i);
            if ((added->getStateFlags() & InstanceBase::STATE_RUNTIME_CREATED) != 0 &&
                object->shouldWriteComponent(out, added))
                components.pushBack(added);
        }
        const std::uint8_t componentCount = countOrRefuse(out, components.size());
        out.write8(componentCount);
        for (std::uint32_t i = 0; i < componentCount; ++i)
        {
            out.writeUH(components[i]->getTypeUH());
            components[i]->write(out);
        }

        // Children made while recording under a level object other than the scene: an
        // addition after the components, which readers of older files never reach.
        const std::uint8_t createdCount = countOrRefuse(out, created.size());
        if (createdCount != 0)
        {
            out.write8(createdCount);
            for (std::uint32_t i = 0; i < createdCount; ++i)
                object->writeChild(out, created[i]);
        }
        out.endChunk(body);
        changed = changed || attachedCount != 0 || componentCount != 0 || createdCount != 0;
        if (changed)
            ++records.count;
        else
            out.truncate(start);
    }
    out.endChunk(records);
}

bool InstanceDiffList::applyRecord(streambase::ObjectInputStream& in, InstanceManager& manager, InstanceBase& object,
                                   std::uint32_t end)
{
    if (!object.readProperties(in, false))
        return false;
    const std::uint32_t children = in.read8();
    for (std::uint32_t i = 0; i < children; ++i)
    {
        if (in.getBytesLeft() == 0)
            return false;
        GUID guid;
        in.readGUID(guid);
        InstanceBase* child = manager.findInstanceByGUID(guid);
        // Never the object itself, one of its ancestors or a component.
        if (child != nullptr && child != &object && !child->isDescendant(&object) && ComponentBase::cast(child) == nullptr)
            object.addChild(child);
    }
    const std::uint32_t components = in.read8();
    for (std::uint32_t i = 0; i < components; ++i)
    {
        if (in.getBytesLeft() == 0)
            return false;
        handle::UH type;
        GUID typeGUID;
        in.readUHWithGUID(type, typeGUID, true);
        InstanceBase* made = type != handle::UH_NONE ? manager.createNewInstanceOrComponent(&object, type) : nullptr;
        ComponentBase* component = ComponentBase::cast(made);
        if (component == nullptr)
        {
            if (made != nullptr)
                manager.deleteInstanceInstantlyWithoutSync(made);
            return false;
        }
        manager.registerInstance(component);
        component->read(in, false);
    }
    // The addition: children made while recording, present only when the body has bytes left.
    if (in.getPosition() < end)
    {
        const std::uint32_t created = in.read8();
        for (std::uint32_t i = 0; i < created && !in.hasError(); ++i)
        {
            if (in.getPosition() >= end)
                return false;
            object.readChild(in);
        }
    }
    return !in.hasError();
}

bool InstanceDiffList::read(streambase::ObjectInputStream& in)
{
    clear();
    InstanceInputStream* context = in.asInstanceInputStream();
    InstanceManager* manager = context != nullptr ? context->getInstanceManager() : nullptr;
    if (manager == nullptr)
        return false;
    InstanceBase* root = manager->getContextInstanceRoot();

    const std::uint32_t deleted = in.read32();
    for (std::uint32_t i = 0; i < deleted; ++i)
    {
        GUID guid;
        in.readGUID(guid);
        InstanceBase* object = manager->findInstanceByGUID(guid);
        // The context root holds the scene: a save never lists it.
        if (object != nullptr && object != root && !(root != nullptr && object->isDescendant(root)))
            manager->deleteInstanceInstantly(object);
        if (in.getBytesLeft() == 0)
            return false;
    }

    const std::uint32_t records = in.read32();
    for (std::uint32_t r = 0; r < records; ++r)
    {
        qz::string::DynamicString className;
        in.readString(className);
        const std::uint8_t kind = static_cast<std::uint8_t>(in.read8());
        InstanceBase* target = nullptr;
        if (kind == KIND_TYPE_COMPONENT)
        {
            GUID ownerGUID;
            in.readGUID(ownerGUID);
            handle::UH type;
            GUID typeGUID;
            in.readUHWithGUID(type, typeGUID, true);
            const std::uint32_t ordinal = in.read32();
            if (InstanceBase* owner = manager->findInstanceByGUID(ownerGUID))
            {
                std::uint32_t seen = 0;
                for (std::int32_t i = 0; i < owner->getNumComponents() && target == nullptr; ++i)
                {
                    ComponentBase* candidate = owner->getComponent(i);
                    if (type == handle::UH_NONE || candidate->getTypeUH() != type ||
                        (candidate->getComponentFlags() & ComponentBase::COMPONENT_FROM_TYPE) == 0)
                        continue;
                    if (seen++ == ordinal)
                        target = candidate;
                }
            }
        }
        else
        {
            GUID guid;
            in.readGUID(guid);
            target = manager->findInstanceByGUID(guid);
            if (target == root)
                target = nullptr;
        }
        const std::uint32_t size = in.read32();
        if (in.hasError() || size > in.getBytesLeft())
            return false;
        const std::uint32_t end = in.getPosition() + size;
        if (target != nullptr)
            applyRecord(in, *manager, *target, end);
        // A record that failed or ran elsewhere is abandoned at its end; what it applied stays.
        skipTo(in, end);
        if (in.getBytesLeft() == 0 || in.hasError())
            return false;
    }
    return true;
}

} // namespace qz::engine::base
