#pragma once

#include "qz/engine/base/GUID.h"
#include "qz/engine/base/eventbase/CallOptions.h"
#include "qz/engine/base/handle/UH.h"

#include <cstdint>

namespace qz::engine::base::objectbase {
struct ClassFunction;
}

namespace qz::engine::base::streambase {
class ObjectOutputStream;
}

namespace qz::engine::base::eventbase {

class ObjectEvent;
class ObjectEventQueue;

/// What a queued item carries.
enum QueuedItemKind : std::int32_t
{
    /// Cancelled: delivers nothing; the next update frees it.
    QUEUED_ITEM_EMPTY = 0,
    QUEUED_ITEM_EVENT = 1,
    QUEUED_ITEM_FUNCTION_CALL = 2,
};

/// One item of an event queue: an event for a node's listener or a recorded call, due at a
/// time on the queue's clock. Every item is also linked into its target node's pending
/// list (newest first), which the node keeps when its class keeps one. Allocated and freed
/// by its queue only.
struct QueuedItem
{
    QueuedItem* next = nullptr;
    QueuedItem* previous = nullptr;
    /// The target's GUID when queued: a target that changed it gets nothing.
    GUID targetGUID;
    double dueTime = 0.0;
    std::int32_t sequence = 0;
    handle::UH target;
    std::int32_t kind = QUEUED_ITEM_EMPTY;
    std::int32_t listenerIndex = -1;
    /// Kind 1; owned by the item.
    ObjectEvent* event = nullptr;
    /// Kind 1: 0 local, 1 all peers, 2 the target's master; further values are the syncer's.
    std::int32_t sendMode = 0;
    CallOptions callOptions;
    /// Kind 2: the registered serialisable function.
    const objectbase::ClassFunction* function = nullptr;
    /// Kind 2: the recorded arguments; owned by the item.
    streambase::ObjectOutputStream* arguments = nullptr;
    /// The queue that holds the item. A node's pending list may hold items of several
    /// queues (a scene queue also takes events for state and global objects), and each
    /// queue frees only its own.
    ObjectEventQueue* queue = nullptr;
    /// The queue's pause-walk count when the item's due time last moved with a paused
    /// clock (or when it was queued), so that one paused update moves it once.
    std::uint32_t pauseStamp = 0;
};

} // namespace qz::engine::base::eventbase
