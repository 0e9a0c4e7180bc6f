#pragma once

#include "qz/container/Vector.h"
#include "qz/engine/base/GUID.h"

#include <cstdint>

namespace qz::engine::base {

class InstanceBase;
class InstanceManager;
namespace streambase {
class ObjectInputStream;
class ObjectOutputStream;
} // namespace streambase

/// The instances of a scene that differ from its loaded level: those changed since the
/// level was read, and the GUIDs of loaded instances deleted since. While it records, new
/// instances are run-time objects. Only the marking the instance layer does is here; the
/// difference save itself reads these lists.
class InstanceDiffList
{
public:
    InstanceDiffList() = default;
    /// Unlists every listed instance.
    ~InstanceDiffList();

    InstanceDiffList(const InstanceDiffList&) = delete;
    InstanceDiffList& operator=(const InstanceDiffList&) = delete;

    bool isRecording() const { return m_recording; }
    void startRecording() { m_recording = true; }
    void stopRecording() { m_recording = false; }

    /// Lists instance unless it is listed already.
    void listInstance(InstanceBase* instance);
    /// Lists instance as changed unless it is a run-time object (state bit 0x1) or NoSave.
    void reportChanged(InstanceBase* instance);
    /// Takes instance out of the list; a loaded instance (bit 0x1 clear) has its GUID
    /// recorded as deleted.
    void forgetInstance(InstanceBase* instance);
    bool isListed(const InstanceBase* instance) const;
    /// Unlists every instance and forgets the deleted GUIDs.
    void clear();

    std::uint32_t size() const { return m_instances.size(); }
    InstanceBase* at(std::uint32_t index) const { return m_instances[index]; }
    const qz::container::Vector<GUID>& getDeletedGUIDs() const { return m_deletedGUIDs; }

    /// The difference save: the deleted GUIDs, then one record per listed level object that
    /// differs (parents first), each with its changed properties, re-attached children, new
    /// components and, after those, new children. Writing changes neither list.
    void write(streambase::ObjectOutputStream& out) const;
    /// Applies a difference save to the level objects found by GUID, through the reading
    /// context of an instance input stream. False when the data is cut off or the stream
    /// carries no context.
    bool read(streambase::ObjectInputStream& in);

private:
    /// Reads one record's body into object. False when it failed or ran short.
    static bool applyRecord(streambase::ObjectInputStream& in, InstanceManager& manager, InstanceBase& object,
                            std::uint32_t end);

    qz::container::Vector<InstanceBase*> m_instances;
    qz::container::Vector<GUID> m_deletedGUIDs;
    bool m_recording = false;
};

} // namespace qz::engine::base
