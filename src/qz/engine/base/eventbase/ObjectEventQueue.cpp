#include "qz/engine/base/eventbase/ObjectEventQueue.h"

#include "qz/engine/base/ValueTextFormats.h"
#include "qz/engine/base/eventbase/DummySyncer.h"
#include "qz/engine/base/eventbase/IEventQueueObjectManager.h"
#include "qz/engine/base/eventbase/IObjectEventSyncer.h"
#include "qz/engine/base/eventbase/ObjectEvent.h"
#include "qz/engine/base/eventbase/ObjectEventListener.h"
#include "qz/engine/base/eventbase/QueuedItem.h"
#include "qz/engine/base/objectbase/ClassFunction.h"
#include "qz/engine/base/objectbase/FunctionInfo.h"
#include "qz/engine/base/objectbase/ObjectClass.h"
#include "qz/engine/base/streambase/ObjectInputStream.h"
#include "qz/engine/base/streambase/ObjectOutputStream.h"
#include "qz/engine/base/treebase/IEditableObjectTreeNode.h"
#include "qz/sys/ILogger.h"
#include "qz/util/SerializableFunctionBase.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <utility>

namespace qz::engine::base::eventbase {

namespace {

constexpr const char* CLASS_PREFIX = "qz::engine::base::eventbase::ObjectEventQueue::";

/// Due times closer than this are delivered in posting order.
constexpr double SAME_DUE_TIME = 0.0005;

/// A frozen event queued during a long pause is worth a warning once the queue is this busy.
constexpr std::int32_t LONG_PAUSE_UPDATES = 200;
constexpr std::uint32_t BUSY_QUEUE_ITEMS = 50;

const char* contextName(int level)
{
    switch (level)
    {
    case 0:
        return "global context";
    case 1:
        return "state context";
    case 2:
        return "scene context";
    default:
        return "unknown context";
    }
}

struct Source
{
    char text[96];
    explicit Source(const char* method) { std::snprintf(text, sizeof text, "%s%s", CLASS_PREFIX, method); }
};

} // namespace

ObjectEventQueue::ObjectEventQueue(EnvTable* environment, IEventQueueObjectManager* objectManager)
    : m_environment(environment), m_objectManager(objectManager), m_syncer(&DummySyncer::getInstance())
{
}

ObjectEventQueue::~ObjectEventQueue()
{
    unregisterFromLua();
    clear();
    for (streambase::ObjectOutputStream* stream : m_callStreams)
        delete stream;
    m_items.clearAndFree();
    m_callStreams.clearAndFree();
}

void ObjectEventQueue::warning(const char* source, const char* text1, const char* text2, const char* text3,
                               const char* text4) const
{
    qz::sys::ILogger* logger = m_objectManager != nullptr ? m_objectManager->getLogger() : nullptr;
    const Source full(source);
    if (logger != nullptr)
    {
        logger->warning(full.text, text1, text2, text3, text4);
        return;
    }
    std::fprintf(stderr, "WARNING: %s - %s%s%s%s\n", full.text, text1, text2 ? text2 : "", text3 ? text3 : "",
                 text4 ? text4 : "");
}

// ---------------------------------------------------------------------------------------
// Heap

bool ObjectEventQueue::comesBefore(const QueuedItem* a, const QueuedItem* b)
{
    if (std::fabs(a->dueTime - b->dueTime) > SAME_DUE_TIME)
        return a->dueTime < b->dueTime;
    return a->sequence < b->sequence;
}

void ObjectEventQueue::siftUp(std::uint32_t index)
{
    QueuedItem* item = m_items[index];
    while (index > 0)
    {
        const std::uint32_t parent = (index - 1) / 2;
        if (!comesBefore(item, m_items[parent]))
            break;
        m_items[index] = m_items[parent];
        index = parent;
    }
    m_items[index] = item;
}

void ObjectEventQueue::siftDown(std::uint32_t index)
{
    const std::uint32_t count = m_items.size();
    QueuedItem* item = m_items[index];
    for (;;)
    {
        std::uint32_t child = 2 * index + 1;
        if (child >= count)
            break;
        if (child + 1 < count && comesBefore(m_items[child + 1], m_items[child]))
            ++child;
        if (!comesBefore(m_items[child], item))
            break;
        m_items[index] = m_items[child];
        index = child;
    }
    m_items[index] = item;
}

QueuedItem* ObjectEventQueue::popTop()
{
    QueuedItem* top = m_items[0];
    m_items[0] = m_items.back();
    m_items.popBack();
    if (m_items.size() > 1)
        siftDown(0);
    return top;
}

void ObjectEventQueue::rebuildHeapIfDirty()
{
    if (!m_heapDirty)
        return;
    m_heapDirty = false;
    const std::uint32_t count = m_items.size();
    if (count < 2)
        return;
    for (std::uint32_t i = count / 2; i-- > 0;)
        siftDown(i);
}

// ---------------------------------------------------------------------------------------
// Items and pending lists

std::int32_t ObjectEventQueue::nextSequence()
{
    const std::int32_t sequence = m_sequenceCounter;
    // Wraps after 2^31 items instead of overflowing.
    m_sequenceCounter = static_cast<std::int32_t>(static_cast<std::uint32_t>(m_sequenceCounter) + 1u);
    return sequence;
}

double ObjectEventQueue::dueTimeOf(std::int32_t delayMs, bool relativeToLateness) const
{
    const double lateness = relativeToLateness ? m_lateness : 0.0;
    return (m_clock - lateness) + delayMs / 1000.0;
}

treebase::IObjectTreeNode* ObjectEventQueue::resolveNode(handle::UH target) const
{
    if (m_objectManager == nullptr || target == handle::UH_NONE)
        return nullptr;
    return dynamic_cast<treebase::IObjectTreeNode*>(m_objectManager->getObjectByUH(target));
}

QueuedItem* ObjectEventQueue::allocateItem(std::int32_t kind, double dueTime, std::int32_t sequence,
                                           treebase::IEditableObjectTreeNode* node, handle::UH target)
{
    auto* item = new QueuedItem;
    item->kind = kind;
    item->dueTime = dueTime;
    item->sequence = sequence;
    item->target = target;
    item->targetGUID = node != nullptr ? node->getGUID() : GUID_NONE;
    item->queue = this;
    item->pauseStamp = m_pauseWalk;
    m_items.pushBack(item);
    linkToTarget(item);
    if (!m_heapDirty)
        siftUp(m_items.size() - 1);
    return item;
}

void ObjectEventQueue::linkToTarget(QueuedItem* item)
{
    treebase::IObjectTreeNode* node = resolveNode(item->target);
    if (node == nullptr)
        return;
    QueuedItem* head = node->getPendingEventList();
    item->previous = nullptr;
    item->next = head;
    if (head != nullptr)
        head->previous = item;
    node->setPendingEventList(item);
}

void ObjectEventQueue::unlinkFromNode(QueuedItem* item, treebase::IObjectTreeNode* node)
{
    if (item->previous != nullptr)
        item->previous->next = item->next;
    if (item->next != nullptr)
        item->next->previous = item->previous;
    if (node->getPendingEventList() == item)
    {
        node->setPendingEventList(item->next);
        if (item->next != nullptr)
            item->next->previous = nullptr;
    }
    item->next = nullptr;
    item->previous = nullptr;
}

void ObjectEventQueue::unlinkFromTarget(QueuedItem* item)
{
    if (treebase::IObjectTreeNode* node = resolveNode(item->target))
        unlinkFromNode(item, node);
    item->next = nullptr;
    item->previous = nullptr;
}

void ObjectEventQueue::deletePayload(QueuedItem* item)
{
    delete item->event;
    item->event = nullptr;
    delete item->arguments;
    item->arguments = nullptr;
}

void ObjectEventQueue::freeItem(QueuedItem* item)
{
    unlinkFromTarget(item);
    deletePayload(item);
    delete item;
}

void ObjectEventQueue::removeAt(std::uint32_t index)
{
    m_items.erase(m_items.begin() + index);
}

// ---------------------------------------------------------------------------------------
// Posting events

bool ObjectEventQueue::beginPost(std::int32_t& delayMs, bool& delayGiven, handle::UH target)
{
    if (!m_enabled)
        return false;
    delayGiven = delayMs >= 1;
    if (!delayGiven)
        delayMs = 1;
    return checkEventTargetUH(target);
}

bool ObjectEventQueue::addEventToQueue(std::int32_t sendMode, std::int32_t delayMs, handle::UH target,
                                       std::int32_t listenerIndex, ObjectEvent* event)
{
    bool delayGiven = false;
    if (event == nullptr || !beginPost(delayMs, delayGiven, target))
    {
        delete event;
        return false;
    }
    const double dueTime = dueTimeOf(delayMs, delayGiven && event->isDelayRelativeToLateness());
    return addEventToQueueImpl(sendMode, target, listenerIndex, event, dueTime);
}

void ObjectEventQueue::queueEvent(std::int32_t sendMode, treebase::IObjectTreeNode* node, handle::UH target,
                                  std::int32_t listenerIndex, ObjectEvent* event, double dueTime,
                                  std::int32_t sequence)
{
    QueuedItem* item = allocateItem(QUEUED_ITEM_EVENT, dueTime, sequence,
                                    dynamic_cast<treebase::IEditableObjectTreeNode*>(node), target);
    item->listenerIndex = listenerIndex;
    item->event = event;
    item->sendMode = sendMode;
}

bool ObjectEventQueue::addEventToQueueImpl(std::int32_t sendMode, handle::UH target, std::int32_t listenerIndex,
                                           ObjectEvent* event, double dueTime)
{
    treebase::IObjectTreeNode* node = nullptr;
    ObjectEventListener* listener = nullptr;
    if (event == nullptr || !getEventListener(target, listenerIndex, node, listener))
    {
        delete event;
        return false;
    }
    if (m_paused)
    {
        switch (event->getPauseBehaviour())
        {
        case ObjectEventPauseBehaviourDiscard:
            delete event;
            return false;
        case ObjectEventPauseBehaviourFreezeUnique:
            for (const QueuedItem* item : m_items)
            {
                if (item->kind == QUEUED_ITEM_EVENT && item->event != nullptr &&
                    item->event->getClassId() == event->getClassId())
                {
                    delete event;
                    return false;
                }
            }
            break;
        case ObjectEventPauseBehaviourFreeze:
            if (m_pauseUpdateCount > LONG_PAUSE_UPDATES && m_items.size() > BUSY_QUEUE_ITEMS)
                warning("addEventToQueueImpl", "Attempt to add ObjectEventPauseBehaviourFreeze type of event (",
                        listener != nullptr ? listener->getName().getChars() : "null",
                        ") to queue while pause is on. Such events should not occur during the pause mode. ");
            break;
        default:
            break;
        }
    }
    queueEvent(sendMode, node, target, listenerIndex, event, dueTime, nextSequence());
    return true;
}

bool ObjectEventQueue::checkEventTargetUH(handle::UH target)
{
    if (m_objectManager == nullptr)
        return false;
    const int objectLevel = m_objectManager->getLevelOfUH(target);
    const int queueLevel = m_objectManager->getLevel();
    if (objectLevel > queueLevel)
    {
        warning("checkEventTargetUH", "Using the wrong event queue: tried to send event at ", contextName(queueLevel),
                " but object is at ", contextName(objectLevel));
        return false;
    }
    if (m_objectManager->getObjectByUH(target) == nullptr)
    {
        char text[HANDLE_TEXT_BUFFER_SIZE];
        formatUH(text, sizeof text, target);
        warning("checkEventTargetUH", "Attempted to send event to non-existing object ", text);
        return false;
    }
    return true;
}

bool ObjectEventQueue::getEventListener(handle::UH target, std::int32_t listenerIndex,
                                        treebase::IObjectTreeNode*& node, ObjectEventListener*& listener) const
{
    node = resolveNode(target);
    listener = nullptr;
    if (node == nullptr)
        return false;
    listener = node->getEventListener(listenerIndex);
    if (listener == nullptr)
    {
        char text[16];
        std::snprintf(text, sizeof text, "%d", listenerIndex);
        warning("getEventListener", "Bad event listener index ", text);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------
// Delivery

void ObjectEventQueue::update(float frameTime)
{
    if (!m_enabled)
        return;
    if (m_paused)
        updatePaused(frameTime);
    else
        updateNormal(frameTime);
}

void ObjectEventQueue::deliverAndFree(QueuedItem* item)
{
    unlinkFromTarget(item);
    m_lateness = m_clock - item->dueTime;
    dispatchItem(item);
    m_lateness = 0.0;
    deletePayload(item);
    delete item;
}

void ObjectEventQueue::updateNormal(float frameTime)
{
    m_pauseUpdateCount = 0;
    m_clock += frameTime;
    // The top is read again after every delivery: a delivery may post, cancel or clear.
    while (!m_items.empty())
    {
        rebuildHeapIfDirty();
        if (m_clock < m_items[0]->dueTime)
            break;
        deliverAndFree(popTop());
    }
}

void ObjectEventQueue::updatePaused(float frameTime)
{
    if (m_pauseUpdateCount < INT32_MAX)
        ++m_pauseUpdateCount;
    m_clock += frameTime;
    ++m_pauseWalk;
    bool changed = false;
    std::uint32_t i = 0;
    while (i < m_items.size())
    {
        QueuedItem* item = m_items[i];
        if (item->kind == QUEUED_ITEM_EMPTY)
        {
            removeAt(i);
            freeItem(item);
            changed = true;
            continue;
        }
        const ObjectEventPauseBehaviour behaviour = item->kind == QUEUED_ITEM_EVENT && item->event != nullptr
                                                            ? item->event->getPauseBehaviour()
                                                            : ObjectEventPauseBehaviourFreeze;
        if (behaviour == ObjectEventPauseBehaviourRun)
        {
            if (m_clock < item->dueTime)
            {
                ++i;
                continue;
            }
            changed = true;
            removeAt(i);
            const std::uint32_t countBefore = m_items.size();
            deliverAndFree(item);
            // The delivery changed the array: walk it again from the start.
            if (m_items.size() != countBefore)
                i = 0;
            continue;
        }
        // Frozen items and calls keep their remaining delay. A walk that starts again after
        // a delivery, and items queued during this update, must not move them twice.
        if (behaviour != ObjectEventPauseBehaviourDiscard && item->pauseStamp != m_pauseWalk)
        {
            item->dueTime += frameTime;
            item->pauseStamp = m_pauseWalk;
            // A moved due time can put the item behind a running one: the heap is rebuilt.
            changed = true;
        }
        ++i;
    }
    if (changed)
        m_heapDirty = true;
}

void ObjectEventQueue::dispatchItem(QueuedItem* item)
{
    if (!m_enabled)
        return;
    if (item->kind == QUEUED_ITEM_EVENT && item->event != nullptr)
    {
        dispatchEvent(item->targetGUID, item->sendMode, item->target, item->listenerIndex, item->event);
        return;
    }
    if (item->kind == QUEUED_ITEM_FUNCTION_CALL)
    {
        auto* node = dynamic_cast<treebase::IEditableObjectTreeNode*>(resolveNode(item->target));
        if (node == nullptr || node->getGUID() != item->targetGUID)
            return;
        processFunction(node, item->callOptions, item->function, item->arguments);
    }
}

void ObjectEventQueue::dispatchEvent(const GUID& targetGUID, std::int32_t sendMode, handle::UH target,
                                     std::int32_t listenerIndex, ObjectEvent* event)
{
    treebase::IObjectTreeNode* node = nullptr;
    ObjectEventListener* listener = nullptr;
    if (!getEventListener(target, listenerIndex, node, listener))
        return;
    // A node whose slot now holds another object, or that was given another GUID, is no
    // longer the one the event was meant for.
    auto* editable = dynamic_cast<treebase::IEditableObjectTreeNode*>(node);
    if (editable == nullptr || editable->getGUID() != targetGUID)
        return;
    if (m_syncer->syncEvent(sendMode, node, listener, event))
        listener->handleEvent(node, event);
}

// ---------------------------------------------------------------------------------------
// Function calls

const objectbase::FunctionInfo& ObjectEventQueue::getSyncerIdentity()
{
    static objectbase::FunctionInfo identity;
    identity = *m_syncer->getLocalFunctionInfo();
    return identity;
}

void ObjectEventQueue::processFunction(treebase::IObjectTreeNode* node, const CallOptions& options,
                                       const objectbase::ClassFunction* function,
                                       const streambase::ObjectOutputStream* arguments)
{
    if (function == nullptr || arguments == nullptr)
        return;
    // The recorded function is a member of the target's class: a node of another class
    // would be called through a member pointer of a class it is not.
    if (node == nullptr || function->function == nullptr ||
        node->getObjectClass()->getFunction(function->index) != function)
    {
        warning("processFunction", "Calling function ", function->name.getChars(), " failed");
        return;
    }
    objectbase::FunctionInfo info = getSyncerIdentity();
    streambase::IStreamObjectManager* streamManager = m_objectManager->getStreamObjectManager();
    if (options.peerMask != 0)
    {
        streambase::ObjectOutputStream* forwarded = m_syncer->beginSyncCall(options, node, function);
        streambase::ObjectInputStream copy(streambase::NAMING_BY_INDEX, streamManager, arguments->getData(),
                                           arguments->getSize());
        info.stream = &copy;
        // The syncer keeps the stream it handed out; a 32-bit field cannot carry a pointer.
        info.value = 0;
        copy.setFunctionInfo(&info);
        if (forwarded != nullptr)
            function->function->copyArguments(copy, *forwarded);
        if (!m_syncer->syncFunctionCall(options, node, function, forwarded))
            return;
    }
    streambase::ObjectInputStream in(streambase::NAMING_BY_INDEX, streamManager, arguments->getData(),
                                     arguments->getSize());
    info.stream = &in;
    in.setFunctionInfo(&info);
    // Member functions are called on the object as a whole; the engine's classes derive
    // along one line, so every class of the object starts at its address.
    if (!function->function->call(dynamic_cast<void*>(node), in))
        warning("processFunction", "Calling function ", function->name.getChars(), " failed");
}

streambase::ObjectOutputStream* ObjectEventQueue::beginFunctionCall()
{
    auto* stream = new streambase::ObjectOutputStream(
            streambase::NAMING_BY_INDEX, m_objectManager != nullptr ? m_objectManager->getStreamObjectManager() : nullptr,
            "");
    m_callStreams.pushBack(stream);
    return stream;
}

void ObjectEventQueue::sendFunctionCall(const CallOptions& options, objectbase::IObject* instance,
                                        const objectbase::ClassFunction* function)
{
    if (m_callStreams.empty())
        return;
    streambase::ObjectOutputStream* stream = m_callStreams.back();
    m_callStreams.popBack();
    if (function == nullptr)
    {
        delete stream;
        return;
    }
    stream->finalize();
    auto* node = dynamic_cast<treebase::IEditableObjectTreeNode*>(instance);
    if (options.delay <= 0)
    {
        processFunction(node, options, function, stream);
        delete stream;
        return;
    }
    QueuedItem* item = allocateItem(QUEUED_ITEM_FUNCTION_CALL, dueTimeOf(options.delay, options.relativeToLateness),
                                    nextSequence(), node, node != nullptr ? node->getUnifiedHandle() : handle::UH_NONE);
    item->callOptions = options;
    item->function = function;
    item->arguments = stream;
}

// ---------------------------------------------------------------------------------------
// Cancelling

std::int32_t ObjectEventQueue::cancelQueuedEvents(treebase::IObjectTreeNode* node, std::int32_t listenerIndex)
{
    if (node == nullptr)
        return 0;
    std::int32_t cancelled = 0;
    for (QueuedItem* item = node->getPendingEventList(); item != nullptr; item = item->next)
    {
        if (item->queue != this || item->kind == QUEUED_ITEM_EMPTY)
            continue;
        if (listenerIndex != -1 && (item->kind != QUEUED_ITEM_EVENT || item->listenerIndex != listenerIndex))
            continue;
        // Emptied in place: the item stays linked and in the heap until the next update
        // frees it, so a delivery that cancels never pulls items out from under the walk.
        item->dueTime = 0.0;
        item->targetGUID = GUID_NONE;
        deletePayload(item);
        item->kind = QUEUED_ITEM_EMPTY;
        ++cancelled;
    }
    if (cancelled != 0)
        m_heapDirty = true;
    return cancelled;
}

std::int32_t ObjectEventQueue::cancelAllQueuedEvents(treebase::IObjectTreeNode* node)
{
    if (node == nullptr)
        return 0;
    std::int32_t removed = 0;
    QueuedItem* item = node->getPendingEventList();
    while (item != nullptr)
    {
        QueuedItem* next = item->next;
        if (item->queue == this)
        {
            // The node itself, not its handle: a node being deleted may no longer resolve.
            unlinkFromNode(item, node);
            m_items.remove(item);
            deletePayload(item);
            delete item;
            ++removed;
        }
        item = next;
    }
    if (removed != 0)
        m_heapDirty = true;
    return removed;
}

void ObjectEventQueue::discardPausedEvents()
{
    bool removed = false;
    for (std::uint32_t i = 0; i < m_items.size();)
    {
        QueuedItem* item = m_items[i];
        const bool discard = item->kind == QUEUED_ITEM_EMPTY ||
                             (item->kind == QUEUED_ITEM_EVENT && item->event != nullptr &&
                              item->event->getPauseBehaviour() == ObjectEventPauseBehaviourDiscard);
        if (!discard)
        {
            ++i;
            continue;
        }
        removeAt(i);
        freeItem(item);
        removed = true;
    }
    if (removed)
        m_heapDirty = true;
}

void ObjectEventQueue::clear()
{
    // Taken out first: a payload's destructor must not find the array half freed.
    qz::container::Vector<QueuedItem*> items = std::move(m_items);
    m_items = qz::container::Vector<QueuedItem*>();
    for (QueuedItem* item : items)
        freeItem(item);
    m_heapDirty = false;
}

void ObjectEventQueue::setSyncer(IObjectEventSyncer* syncer)
{
    m_syncer = syncer != nullptr ? syncer : &DummySyncer::getInstance();
}

void ObjectEventQueue::setPaused(bool paused)
{
    const bool entering = paused && !m_paused;
    m_paused = paused;
    if (entering)
        discardPausedEvents();
}

} // namespace qz::engine::base::eventbase
