#include "qz/engine/base/eventbase/EventDispatcher.h"

#include "EventTestDoubles.h"

#include "qz/engine/base/eventbase/DummyGameplayObjectEvent.h"
#include "qz/engine/base/eventbase/ObjectEventQueue.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace qz::engine::base;
using namespace qz::engine::base::eventbase;
using namespace qz::engine::base::eventbase::test;

class ObjectEventDispatcherTest : public ::testing::Test
{
protected:
    ObjectEventDispatcherTest() : manager(2), queue(nullptr, &manager)
    {
        registeredTestState();
        manager.add(first, 3, 1, testGUID(1));
        manager.add(second, 3, 2, testGUID(2));
    }

    FakeEventObjectManager manager;
    ObjectEventQueue queue;
    EventTestNode first;
    OtherEventTestNode second;
};

TEST_F(ObjectEventDispatcherTest, DummyListenerMarksAMissingListener)
{
    ObjectEventListener* dummy = EventDispatcher::getDummyObjectEventListener();
    EXPECT_EQ(dummy, EventDispatcher::getDummyObjectEventListener());
    EXPECT_EQ(dummy->getIndex(), -1);
    EXPECT_STREQ(dummy->getName().getChars(), "EventDispatcherDummyListener");
    EXPECT_EQ(dummy->getFlags(), 0u);
    std::unique_ptr<ObjectEvent> event(dummy->createEvent());
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->getClassId(), DummyGameplayObjectEvent::CLASS_ID);

    EventDispatcher dispatcher("menu");
    EXPECT_EQ(dispatcher.getCachedListener(), dummy);
    EXPECT_FALSE(dispatcher.resolveListener(nullptr));
}

TEST_F(ObjectEventDispatcherTest, CacheFollowsTheTargetsClass)
{
    EventDispatcher menu("menu");
    ASSERT_TRUE(menu.resolveListener(&first));
    EXPECT_EQ(menu.getCachedListener(), first.getEventListener(3));
    // A null node answers from the cache.
    EXPECT_TRUE(menu.resolveListener(nullptr));

    // Index 3 of the other class has another name: found again by name, at index 0.
    ASSERT_TRUE(menu.resolveListener(&second));
    EXPECT_EQ(menu.getCachedListener(), second.getEventListener(0));
    ASSERT_TRUE(menu.resolveListener(&first));
    EXPECT_EQ(menu.getCachedListener()->getIndex(), 3);

    // The other class has no "cursor": the cache falls back to the dummy.
    EventDispatcher cursor("cursor");
    ASSERT_TRUE(cursor.resolveListener(&first));
    EXPECT_FALSE(cursor.resolveListener(&second));
    EXPECT_EQ(cursor.getCachedListener(), EventDispatcher::getDummyObjectEventListener());
    cursor.resolveListener(&first);
    cursor.resetListener();
    EXPECT_EQ(cursor.getCachedListener(), EventDispatcher::getDummyObjectEventListener());
}

TEST_F(ObjectEventDispatcherTest, SendingToANodeWithoutTheListenerFailsAndDeletesTheEvent)
{
    const int aliveBefore = CursorEvent::alive();
    EventDispatcher cursor("cursor");
    EXPECT_FALSE(cursor.sendEvent(queue, &second, new CursorEvent(1), 0));
    EXPECT_FALSE(cursor.sendEventToAll(queue, nullptr, new CursorEvent(2)));
    EXPECT_EQ(CursorEvent::alive(), aliveBefore);
    EXPECT_EQ(queue.getItemCount(), 0u);
}

TEST_F(ObjectEventDispatcherTest, SendersPostWithTheirModesAndDelays)
{
    EventDispatcher ping("ping");
    ASSERT_TRUE(ping.sendEvent(queue, &first, new PingEvent(1), 20));
    ASSERT_TRUE(ping.sendEventToAll(queue, &second, new PingEvent(2)));
    ASSERT_TRUE(ping.sendEventToMaster(queue, &first, new PingEvent(3), 5));
    ASSERT_TRUE(ping.sendEventWithMode(queue, &first, new PingEvent(4), 7));
    ASSERT_TRUE(ping.sendEventWithMode(queue, &second, new PingEvent(5), 4, 30));

    struct Expected
    {
        std::int32_t mode;
        double due;
        std::int32_t listener;
    } expected[] = {{0, 0.020, 0}, {1, 0.001, 1}, {2, 0.005, 0}, {7, 0.001, 0}, {4, 0.030, 1}};
    ASSERT_EQ(queue.getItemCount(), 5u);
    for (const QueuedItem* item : queue.getItems())
    {
        const PingEvent* event = dynamic_cast<const PingEvent*>(item->event);
        ASSERT_NE(event, nullptr);
        const Expected& e = expected[event->value - 1];
        EXPECT_EQ(item->sendMode, e.mode) << event->value;
        EXPECT_DOUBLE_EQ(item->dueTime, e.due) << event->value;
        EXPECT_EQ(item->listenerIndex, e.listener) << event->value;
    }
}

} // namespace
