// The saved form of an event queue: the clock and the events that can be saved, each as a
// record with its event in a nested object stream.

#include "qz/engine/base/eventbase/IEventQueueObjectManager.h"
#include "qz/engine/base/eventbase/ObjectEvent.h"
#include "qz/engine/base/eventbase/ObjectEventListener.h"
#include "qz/engine/base/eventbase/ObjectEventQueue.h"
#include "qz/engine/base/eventbase/QueuedItem.h"
#include "qz/engine/base/streambase/ObjectInputStream.h"
#include "qz/engine/base/streambase/ObjectOutputStream.h"
#include "qz/engine/base/treebase/IEditableObjectTreeNode.h"

#include <cstdio>

namespace qz::engine::base::eventbase {

namespace {

/// Streams up to this version keep times as whole milliseconds.
constexpr std::int32_t LAST_MILLISECOND_VERSION = 13;
/// Streams up to this version keep no sequence numbers.
constexpr std::int32_t LAST_UNSEQUENCED_VERSION = 21;
/// Streams up to this version keep no send modes.
constexpr std::int32_t LAST_LOCAL_ONLY_VERSION = 9;

bool isVersionUpTo(std::int32_t version, std::int32_t last)
{
    return version >= 1 && version <= last;
}

double readTime(streambase::ObjectInputStream& stream)
{
    if (isVersionUpTo(stream.getVersion(), LAST_MILLISECOND_VERSION))
        return static_cast<std::int32_t>(stream.read32()) / 1000.0;
    return stream.readDouble();
}

} // namespace

void ObjectEventQueue::write(streambase::ObjectOutputStream& stream) const
{
    qz::container::Vector<const QueuedItem*> saved;
    for (const QueuedItem* item : m_items)
    {
        if (item->kind != QUEUED_ITEM_EVENT || item->event == nullptr || item->event->isTransient())
            continue;
        treebase::IObjectTreeNode* node = nullptr;
        ObjectEventListener* listener = nullptr;
        if (!getEventListener(item->target, item->listenerIndex, node, listener) ||
            listener->hasFlag(LISTENER_NO_SAVE))
            continue;
        saved.pushBack(item);
    }

    stream.writeDouble(m_clock);
    stream.write32(saved.size());
    for (const QueuedItem* item : saved)
    {
        stream.writeDouble(item->dueTime);
        stream.write32(static_cast<std::uint32_t>(item->sequence));
        stream.writeUH(item->target);
        stream.write32(static_cast<std::uint32_t>(item->listenerIndex));
        stream.write32(static_cast<std::uint32_t>(item->sendMode));

        streambase::ObjectOutputStream nested(stream.getNamingMode(), stream.getObjectManager(), "");
        nested.setPurpose(stream.getPurpose());
        nested.setLogger(stream.getLogger());
        item->event->writeToStream(nested);
        nested.finalize();
        if (nested.hasError())
            stream.setError();
        stream.write32(nested.getSize());
        stream.writeBytes(nested.getData(), nested.getSize());
    }
}

void ObjectEventQueue::read(streambase::ObjectInputStream& stream)
{
    clear();
    const std::int32_t version = stream.getVersion();
    m_clock = readTime(stream);
    const std::uint32_t count = stream.read32();
    for (std::uint32_t position = 0; position < count && !stream.hasError(); ++position)
    {
        const double dueTime = readTime(stream);
        const std::int32_t sequence = isVersionUpTo(version, LAST_UNSEQUENCED_VERSION)
                                              ? static_cast<std::int32_t>(position)
                                              : static_cast<std::int32_t>(stream.read32());
        handle::UH target;
        // A target that is gone costs its record, not the rest of the stream.
        stream.readUH(target, true);
        const auto listenerIndex = static_cast<std::int32_t>(stream.read32());
        const std::int32_t sendMode =
                isVersionUpTo(version, LAST_LOCAL_ONLY_VERSION) ? 0 : static_cast<std::int32_t>(stream.read32());
        const std::uint32_t eventSize = stream.read32();
        if (stream.hasError() || eventSize > stream.getBytesLeft())
        {
            stream.skip(eventSize);
            break;
        }
        const std::uint8_t* eventBytes = stream.getData() + stream.getPosition();
        // Records too long for a reader are skipped by their size, so the records behind
        // them still read.
        if (eventSize > MAX_SAVED_EVENT_SIZE)
        {
            char size[16];
            std::snprintf(size, sizeof size, "%u", eventSize);
            warning("read", "Skipped saved event of ", size, " bytes");
            stream.skip(eventSize);
            continue;
        }

        streambase::ObjectInputStream nested(stream.getNamingMode(), stream.getObjectManager(), eventBytes, eventSize);
        nested.setPurpose(stream.getPurpose());
        nested.setVersion(version);
        nested.setLogger(stream.getLogger());
        nested.setRemapper(stream.getRemapper());

        treebase::IObjectTreeNode* node = nullptr;
        ObjectEventListener* listener = nullptr;
        if (getEventListener(target, listenerIndex, node, listener) && !listener->hasFlag(LISTENER_NO_SAVE))
        {
            if (ObjectEvent* event = listener->createEvent())
            {
                if (event->isTransient())
                {
                    delete event;
                }
                else
                {
                    event->readFromStream(nested);
                    // Sequence numbers come from the save; the counter goes on from where it is.
                    queueEvent(sendMode, node, target, listenerIndex, event, dueTime, sequence);
                }
            }
        }
        if (node == nullptr)
        {
            char classId[16];
            std::snprintf(classId, sizeof classId, "%u", nested.read32());
            warning("read", "Read event ", classId, " from stream for non-existing object");
        }
        stream.skip(eventSize);
    }
    if (!m_enabled)
        clear();
}

} // namespace qz::engine::base::eventbase
