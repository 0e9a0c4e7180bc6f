#include "qz/engine/base/eventbase/ObjectEventQueue.h"

#include "EventTestDoubles.h"

#include "qz/engine/base/eventbase/IObjectEventSyncer.h"
#include "qz/engine/base/eventbase/QueuedItem.h"
#include "qz/engine/base/objectbase/ClassFunction.h"
#include "qz/engine/base/streambase/ObjectInputStream.h"
#include "qz/engine/base/streambase/ObjectOutputStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace qz::engine::base;
using namespace qz::engine::base::eventbase;
using namespace qz::engine::base::eventbase::test;

constexpr const char* SOURCE = "qz::engine::base::eventbase::ObjectEventQueue::";

/// A syncer that records what it sees and answers as told.
class RecordingSyncer : public IObjectEventSyncer
{
public:
    bool syncEvent(std::int32_t sendMode, treebase::IObjectTreeNode*, const ObjectEventListener* listener,
                   ObjectEvent*) override
    {
        events.push_back({sendMode, listener->getIndex()});
        return deliverEvents;
    }
    streambase::ObjectOutputStream* beginSyncCall(const CallOptions& options, treebase::IObjectTreeNode*,
                                                  const objectbase::ClassFunction*) override
    {
        masks.push_back(options.peerMask);
        stream.truncate(0);
        return &stream;
    }
    bool syncFunctionCall(const CallOptions&, treebase::IObjectTreeNode*, const objectbase::ClassFunction*,
                          streambase::ObjectOutputStream* written) override
    {
        forwarded = written->getSize();
        return callLocally;
    }
    const objectbase::FunctionInfo* getLocalFunctionInfo() override { return &local; }

    struct SyncedEvent
    {
        std::int32_t mode;
        std::int32_t listener;
    };
    std::vector<SyncedEvent> events;
    std::vector<std::uint32_t> masks;
    streambase::ObjectOutputStream stream{streambase::NAMING_BY_INDEX, nullptr};
    std::uint32_t forwarded = 0;
    bool deliverEvents = true;
    bool callLocally = true;
    objectbase::FunctionInfo local{7, true, nullptr, 0};
};

class EventQueueTest : public ::testing::Test
{
protected:
    EventQueueTest() : manager(2), queue(nullptr, &manager)
    {
        registeredTestState();
        manager.add(node, 3, 1, testGUID(1));
        manager.add(other, 3, 2, testGUID(2));
        node.clock = &clockNow;
        other.clock = &clockNow;
    }

    void update(float seconds)
    {
        queue.update(seconds);
        clockNow = queue.getClock();
    }
    /// Advances the clock before the next delivery: handlers record the clock they ran at.
    void step(float seconds)
    {
        clockNow = queue.getClock() + seconds;
        queue.update(seconds);
    }

    bool post(std::int32_t listener, ObjectEvent* event, std::int32_t delayMs, EventNodeBase& target)
    {
        return queue.addEventToQueue(0, delayMs, target.getUnifiedHandle(), listener, event);
    }
    bool postPing(std::int32_t value, std::int32_t delayMs) { return post(0, new PingEvent(value), delayMs, node); }

    std::vector<std::int32_t> deliveredValues() const
    {
        std::vector<std::int32_t> values;
        for (const Delivery& delivery : node.deliveries)
            values.push_back(delivery.value);
        return values;
    }

    std::vector<std::string>& log() { return manager.logger.lines; }

    const objectbase::ClassFunction* syncAdd() const
    {
        return EventTestNode::getStaticObjectClass()->findFunctionByName(qz::string::DynamicString("syncAdd"));
    }
    void callSyncAdd(std::int32_t amount, const CallOptions& options, objectbase::IObject* target)
    {
        queue.beginFunctionCall()->write32(static_cast<std::uint32_t>(amount));
        queue.sendFunctionCall(options, target, syncAdd());
    }

    double clockNow = 0.0;
    FakeEventObjectManager manager;
    ObjectEventQueue queue;
    EventTestNode node;
    OtherEventTestNode other;
};

TEST_F(EventQueueTest, EventsAreDueAtLeastOneMillisecondAfterTheClock)
{
    update(0.25f);
    ASSERT_TRUE(postPing(1, 0));
    ASSERT_TRUE(postPing(2, -5));
    ASSERT_TRUE(postPing(3, 40));
    ASSERT_EQ(queue.getItemCount(), 3u);
    EXPECT_DOUBLE_EQ(queue.getItems()[0]->dueTime, queue.getClock() + 0.001);

    update(0.0f);
    EXPECT_TRUE(node.deliveries.empty());
    update(0.001f);
    EXPECT_EQ(deliveredValues(), (std::vector<std::int32_t>{1, 2}));
    update(0.038f);
    EXPECT_EQ(node.deliveries.size(), 2u);
    update(0.002f);
    EXPECT_EQ(deliveredValues(), (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(queue.getItemCount(), 0u);
}

TEST_F(EventQueueTest, AnEventPostedDuringDeliveryWaitsForALaterUpdate)
{
    node.afterDelivery = [&](const Delivery& delivery) {
        if (delivery.value < 3)
            postPing(delivery.value + 1, 0);
    };
    postPing(1, 0);
    update(1.0f);
    EXPECT_EQ(deliveredValues(), (std::vector<std::int32_t>{1}));
    update(1.0f);
    EXPECT_EQ(deliveredValues(), (std::vector<std::int32_t>{1, 2}));
    update(1.0f);
    EXPECT_EQ(deliveredValues(), (std::vector<std::int32_t>{1, 2, 3}));
}

TEST_F(EventQueueTest, DueTimesOrderDeliveryAndCloseOnesKeepPostingOrder)
{
    postPing(1, 10);
    postPing(2, 10);
    postPing(3, 10);
    postPing(4, 8);
    update(0.0006f);
    // Due 0.4 ms before the first three: close enough to keep its posting place.
    postPing(5, 9);
    update(0.1f);
    EXPECT_EQ(deliveredValues(), (std::vector<std::int32_t>{4, 1, 2, 3, 5}));
}

TEST_F(EventQueueTest, ADelayGivenDuringALateDeliveryCountsFromItsDueTime)
{
    std::vector<double> dueTimes;
    node.afterDelivery = [&](const Delivery& delivery) {
        if (delivery.value != 1)
            return;
        EXPECT_NEAR(queue.getLateness(), 0.005, 1e-6);
        postPing(10, 100);
        post(0, new PromptEvent(11), 100, node);
        postPing(12, 0);
        for (const QueuedItem* item : queue.getItems())
            dueTimes.push_back(item->dueTime - queue.getClock());
    };
    postPing(1, 10);
    update(0.015f);
    EXPECT_EQ(queue.getLateness(), 0.0);
    ASSERT_EQ(dueTimes.size(), 3u);
    std::sort(dueTimes.begin(), dueTimes.end());
    EXPECT_NEAR(dueTimes[0], 0.001, 1e-6);
    EXPECT_NEAR(dueTimes[1], 0.095, 1e-6);
    EXPECT_NEAR(dueTimes[2], 0.100, 1e-6);
}

TEST_F(EventQueueTest, ATargetThatChangedItsGUIDGetsNothing)
{
    postPing(1, 10);
    node.storeGUID(testGUID(77), false);
    update(0.1f);
    EXPECT_TRUE(node.deliveries.empty());
    EXPECT_EQ(queue.getItemCount(), 0u);

    // Deleted, and another object registered under the same handle.
    postPing(2, 10);
    manager.remove(node);
    EventTestNode successor;
    manager.add(successor, 3, 1, testGUID(3));
    update(0.1f);
    EXPECT_TRUE(successor.deliveries.empty());
    EXPECT_TRUE(node.deliveries.empty());
    EXPECT_TRUE(log().empty());
}

TEST_F(EventQueueTest, QueuesAcceptTargetsOfTheirLevelAndAbove)
{
    FakeEventObjectManager globalManager(0);
    ObjectEventQueue globalQueue(nullptr, &globalManager);
    EventTestNode sceneNode;
    EventTestNode globalNode;
    globalManager.add(sceneNode, 3, 4, testGUID(4));
    globalManager.add(globalNode, 1, 5, testGUID(5));
    manager.add(globalNode, 1, 5, testGUID(5));

    EXPECT_FALSE(globalQueue.addEventToQueue(0, 1, sceneNode.getUnifiedHandle(), 0, new PingEvent(1)));
    ASSERT_EQ(globalManager.logger.lines.size(), 1u);
    EXPECT_EQ(globalManager.logger.lines[0],
              std::string(SOURCE) + "checkEventTargetUH - Using the wrong event queue: tried to send event at "
                                    "global context but object is at scene context");
    EXPECT_TRUE(globalQueue.addEventToQueue(0, 1, globalNode.getUnifiedHandle(), 0, new PingEvent(2)));
    EXPECT_TRUE(queue.addEventToQueue(0, 1, globalNode.getUnifiedHandle(), 0, new PingEvent(3)));
    // The fixture's manager outlives this test's nodes.
    manager.remove(globalNode);
}

TEST_F(EventQueueTest, RefusedEventsAreLoggedAndDeleted)
{
    const int alive = PingEvent::alive();
    EXPECT_FALSE(queue.addEventToQueue(0, 1, handle::UH(0x60080063u), 0, new PingEvent(1)));
    EXPECT_FALSE(post(9, new PingEvent(2), 1, node));
    EXPECT_FALSE(post(-1, new PingEvent(3), 1, node));
    queue.disable();
    EXPECT_FALSE(postPing(4, 1));
    EXPECT_EQ(PingEvent::alive(), alive);
    EXPECT_EQ(log(), (std::vector<std::string>{
                             std::string(SOURCE) +
                                     "checkEventTargetUH - Attempted to send event to non-existing object "
                                     "UH('0x60080063')",
                             std::string(SOURCE) + "getEventListener - Bad event listener index 9",
                             std::string(SOURCE) + "getEventListener - Bad event listener index -1"}));
}

TEST_F(EventQueueTest, DisabledQueueDeliversNothing)
{
    postPing(1, 1);
    queue.disable();
    update(1.0f);
    EXPECT_TRUE(node.deliveries.empty());
    EXPECT_EQ(queue.getClock(), 0.0);
}

TEST_F(EventQueueTest, PauseFreezesGameplayRunsGUIAndDropsEventsFromTheGUI)
{
    postPing(1, 100);
    post(3, new MenuEvent(2), 100, node);
    update(0.02f);
    queue.setPaused(true);
    // The event from the GUI is discarded as the pause begins; a new one is refused.
    ASSERT_EQ(queue.getItemCount(), 1u);
    EXPECT_FALSE(post(3, new MenuEvent(3), 10, node));
    EXPECT_TRUE(post(2, new CursorEvent(4), 10, node));

    for (int i = 0; i < 10; ++i)
        update(0.05f);
    ASSERT_EQ(node.deliveries.size(), 1u);
    EXPECT_EQ(node.deliveries[0].listener, "cursor");

    queue.setPaused(false);
    ASSERT_EQ(queue.getItemCount(), 1u);
    EXPECT_NEAR(queue.getItems()[0]->dueTime - queue.getClock(), 0.08, 1e-5);
    update(0.079f);
    EXPECT_EQ(node.deliveries.size(), 1u);
    update(0.002f);
    ASSERT_EQ(node.deliveries.size(), 2u);
    EXPECT_EQ(node.deliveries[1].listener, "ping");
}

TEST_F(EventQueueTest, FrozenItemsMovedPastARunningOneKeepTheDeliveryOrder)
{
    postPing(1, 100);
    post(2, new CursorEvent(2), 300, node);
    queue.setPaused(true);
    // The ping moves from 0.100 to 0.350, behind the cursor event due at 0.300.
    for (int i = 0; i < 5; ++i)
        update(0.05f);
    EXPECT_TRUE(node.deliveries.empty());
    queue.setPaused(false);
    update(0.06f);
    ASSERT_EQ(node.deliveries.size(), 1u);
    EXPECT_EQ(node.deliveries[0].listener, "cursor");
    update(0.05f);
    ASSERT_EQ(node.deliveries.size(), 2u);
    EXPECT_EQ(node.deliveries[1].listener, "ping");
}

TEST_F(EventQueueTest, PausedWalkThatStartsAgainMovesFrozenItemsOnce)
{
    queue.setPaused(true);
    // The frozen ping lies before the GUI event in the array, so the walk passes it before
    // the delivery makes it start again.
    postPing(1, 1);
    node.afterDelivery = [&](const Delivery& delivery) {
        if (delivery.value < 3)
            post(2, new CursorEvent(delivery.value + 1), 0, node);
    };
    post(2, new CursorEvent(1), 2, node);
    ASSERT_EQ(queue.getItems()[0]->listenerIndex, 0);
    update(0.01f);
    update(0.01f);
    ASSERT_EQ(node.deliveries.size(), 2u);
    EXPECT_EQ(node.deliveries[1].listener, "cursor");
    const QueuedItem* ping = nullptr;
    for (const QueuedItem* item : queue.getItems())
        if (item->listenerIndex == 0)
            ping = item;
    ASSERT_NE(ping, nullptr);
    EXPECT_NEAR(ping->dueTime - queue.getClock(), 0.001, 1e-6);
}

TEST_F(EventQueueTest, FreezeUniqueIsRefusedWhilePausedWhenItsClassIsQueued)
{
    EXPECT_TRUE(post(4, new UniqueEvent(1), 10, node));
    EXPECT_TRUE(post(4, new UniqueEvent(2), 10, node));
    queue.setPaused(true);
    EXPECT_FALSE(post(4, new UniqueEvent(3), 10, node));
    EXPECT_TRUE(postPing(4, 10));
    EXPECT_TRUE(postPing(5, 10));
    EXPECT_EQ(queue.getItemCount(), 4u);
}

TEST_F(EventQueueTest, FrozenEventsDuringALongBusyPauseAreWarnedAbout)
{
    for (int i = 0; i < 51; ++i)
        postPing(i, 1000);
    queue.setPaused(true);
    for (int i = 0; i < 201; ++i)
        update(0.0f);
    EXPECT_TRUE(log().empty());
    EXPECT_TRUE(postPing(99, 10));
    EXPECT_EQ(log(), (std::vector<std::string>{
                             std::string(SOURCE) +
                             "addEventToQueueImpl - Attempt to add ObjectEventPauseBehaviourFreeze type of event (ping) "
                             "to queue while pause is on. Such events should not occur during the pause mode. "}));
}

TEST_F(EventQueueTest, ItemsAreLinkedIntoTheTargetsPendingListNewestFirst)
{
    postPing(1, 10);
    postPing(2, 20);
    post(1, new NoteEvent(3), 30, node);
    EXPECT_EQ(node.pendingCount(), 3);
    const QueuedItem* head = node.getPendingEventList();
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(dynamic_cast<const NoteEvent*>(head->event)->value, 3);
    EXPECT_EQ(head->previous, nullptr);
    EXPECT_EQ(head->next->previous, head);
    update(0.025f);
    EXPECT_EQ(node.pendingCount(), 1);
    EXPECT_EQ(node.getPendingEventList(), head);
}

TEST_F(EventQueueTest, CancelledItemsStayUntilTheNextUpdateFreesThem)
{
    const int alive = PingEvent::alive();
    postPing(1, 10);
    postPing(2, 20);
    post(1, new NoteEvent(3), 30, node);
    post(1, new PingEvent(4), 5, other);

    EXPECT_EQ(queue.cancelQueuedEvents(&node, 1), 1);
    EXPECT_EQ(queue.cancelQueuedEvents(&node, -1), 2);
    EXPECT_EQ(queue.cancelQueuedEvents(&node, -1), 0);
    EXPECT_EQ(queue.getItemCount(), 4u);
    EXPECT_EQ(node.pendingCount(), 3);
    EXPECT_EQ(PingEvent::alive(), alive + 1);

    update(0.0f);
    EXPECT_EQ(queue.getItemCount(), 1u);
    EXPECT_EQ(node.pendingCount(), 0);
    update(0.1f);
    EXPECT_TRUE(node.deliveries.empty());
    ASSERT_EQ(other.deliveries.size(), 1u);
}

TEST_F(EventQueueTest, CancelAllFreesOnlyThisQueuesItemsAtOnce)
{
    // A scene queue and a state queue both post to one state object, whose pending list
    // then holds items of both.
    FakeEventObjectManager stateManager(1);
    ObjectEventQueue stateQueue(nullptr, &stateManager);
    EventTestNode shared;
    shared.clock = &clockNow;
    manager.add(shared, 2, 9, testGUID(9));
    stateManager.add(shared, 2, 9, testGUID(9));
    ASSERT_TRUE(queue.addEventToQueue(0, 10, shared.getUnifiedHandle(), 0, new PingEvent(1)));
    ASSERT_TRUE(stateQueue.addEventToQueue(0, 10, shared.getUnifiedHandle(), 0, new PingEvent(2)));
    ASSERT_TRUE(queue.addEventToQueue(0, 10, shared.getUnifiedHandle(), 0, new PingEvent(3)));
    EXPECT_EQ(shared.pendingCount(), 3);

    EXPECT_EQ(queue.cancelAllQueuedEvents(&shared), 2);
    EXPECT_EQ(queue.getItemCount(), 0u);
    EXPECT_EQ(shared.pendingCount(), 1);
    stateQueue.update(0.1f);
    ASSERT_EQ(shared.deliveries.size(), 1u);
    EXPECT_EQ(shared.deliveries[0].value, 2);
    EXPECT_EQ(shared.pendingCount(), 0);
}

TEST_F(EventQueueTest, HandlersMayCancelAndClearDuringDelivery)
{
    postPing(1, 10);
    postPing(2, 10);
    postPing(3, 20);
    node.afterDelivery = [&](const Delivery& delivery) {
        if (delivery.value == 1)
            queue.cancelQueuedEvents(&node, -1);
    };
    update(0.1f);
    EXPECT_EQ(deliveredValues(), (std::vector<std::int32_t>{1}));

    postPing(4, 10);
    postPing(5, 10);
    node.afterDelivery = [&](const Delivery&) { queue.clear(); };
    update(0.1f);
    EXPECT_EQ(deliveredValues(), (std::vector<std::int32_t>{1, 4}));
    EXPECT_EQ(node.pendingCount(), 0);
}

TEST_F(EventQueueTest, SyncerSeesEveryDeliveryFirst)
{
    RecordingSyncer syncer;
    queue.setSyncer(&syncer);
    queue.addEventToQueue(2, 1, node.getUnifiedHandle(), 0, new PingEvent(1));
    update(0.01f);
    syncer.deliverEvents = false;
    queue.addEventToQueue(1, 1, node.getUnifiedHandle(), 0, new PingEvent(2));
    update(0.01f);
    EXPECT_EQ(deliveredValues(), (std::vector<std::int32_t>{1}));
    ASSERT_EQ(syncer.events.size(), 2u);
    EXPECT_EQ(syncer.events[0].mode, 2);
    EXPECT_EQ(syncer.events[1].mode, 1);
    queue.setSyncer(nullptr);
    EXPECT_NE(queue.getSyncer(), &syncer);
}

TEST_F(EventQueueTest, FunctionCallsRunAtOnceOrWhenDue)
{
    ASSERT_NE(syncAdd(), nullptr);
    callSyncAdd(5, {}, &node);
    EXPECT_EQ(node.total, 5);
    EXPECT_EQ(node.lastSender, -1);

    callSyncAdd(7, {50, false, 0}, &node);
    EXPECT_EQ(node.total, 5);
    EXPECT_EQ(node.pendingCount(), 1);
    update(0.049f);
    EXPECT_EQ(node.total, 5);
    update(0.002f);
    EXPECT_EQ(node.total, 12);

    // A target that changed its GUID is not called.
    callSyncAdd(1, {10, false, 0}, &node);
    node.storeGUID(testGUID(50), false);
    update(0.1f);
    EXPECT_EQ(node.total, 12);
}

TEST_F(EventQueueTest, CallsToPeersPassTheSyncerWhichDecidesOnTheLocalCall)
{
    RecordingSyncer syncer;
    queue.setSyncer(&syncer);
    callSyncAdd(3, {0, false, 0x1FFFFu}, &node);
    EXPECT_EQ(node.total, 3);
    EXPECT_EQ(node.lastSender, 7);
    ASSERT_EQ(syncer.masks.size(), 1u);
    EXPECT_EQ(syncer.masks[0], 0x1FFFFu);
    EXPECT_EQ(syncer.forwarded, 4u);

    syncer.callLocally = false;
    callSyncAdd(4, {0, false, 0x80000000u}, &node);
    EXPECT_EQ(node.total, 3);
    EXPECT_EQ(syncer.masks.size(), 2u);
}

TEST_F(EventQueueTest, CallsOfAnotherClassOrWithoutArgumentsFail)
{
    callSyncAdd(3, {}, &other);
    queue.beginFunctionCall();
    queue.sendFunctionCall({}, &node, syncAdd());
    EXPECT_EQ(node.total, 0);
    EXPECT_EQ(log(), (std::vector<std::string>(2, std::string(SOURCE) +
                                                          "processFunction - Calling function syncAdd failed")));
    // Without a function the argument stream is dropped.
    queue.beginFunctionCall();
    queue.sendFunctionCall({}, &node, nullptr);
    EXPECT_EQ(log().size(), 2u);
}

} // namespace
