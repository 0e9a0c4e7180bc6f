#include "qz/engine/base/eventbase/ObjectEventListener.h"

#include "EventTestDoubles.h"

#include "qz/engine/base/eventbase/CustomObjectEventListener.h"
#include "qz/engine/base/eventbase/DummyGameplayObjectEvent.h"
#include "qz/engine/base/streambase/ObjectInputStream.h"
#include "qz/engine/base/streambase/ObjectOutputStream.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace qz::engine::base;
using namespace qz::engine::base::eventbase;
using namespace qz::engine::base::eventbase::test;

TEST(ObjectEventListenerTest, FlagTextsParseWordByWord)
{
    const struct
    {
        const char* text;
        std::uint32_t flags;
    } cases[] = {
            {"LuaListener|NoSave", 0x05},
            {"NoSave|NoSave", 0x04},
            {"NoSave|", 0x04},
            {"|NoNetSync||NetSyncUnreliable", 0x12},
            {"NetSyncAlways", 0x08},
            {"Nosave", 0},
            {" NoSave", 0},
            {"NoSaveX|NoSav", 0},
            {"", 0},
            {nullptr, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ObjectEventListener::parseFlagText(c.text), c.flags) << (c.text ? c.text : "(null)");
}

TEST(ObjectEventListenerTest, ListenersOfEqualNamesShareTheInternedName)
{
    using Listener = CustomObjectEventListener<EventTestNode, PingEvent>;
    Listener first(0, "hit", "NoSave|NetSyncAlways", &EventTestNode::onPing);
    Listener second(5, "hit", nullptr, &EventTestNode::onPing);
    EXPECT_EQ(first.getName(), second.getName());
    EXPECT_EQ(first.getName().getChars(), second.getName().getChars());
    EXPECT_EQ(first.getFlags(), 0x0Cu);
    EXPECT_TRUE(first.hasFlag(LISTENER_NO_SAVE));
    EXPECT_EQ(second.getFlags(), 0u);
    std::unique_ptr<ObjectEvent> event(first.createEvent());
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->getClassId(), PingEvent::CLASS_ID);
}

TEST(ObjectEventListenerTest, RegisteredListenersTakeTheirTablePositions)
{
    registeredTestState();
    EventTestNode node;
    const char* names[] = {"ping", "note", "cursor", "menu", "unique"};
    ASSERT_EQ(node.getNumEventListeners(), 5);
    for (std::int32_t i = 0; i < 5; ++i)
    {
        ObjectEventListener* listener = node.getEventListener(i);
        ASSERT_NE(listener, nullptr);
        EXPECT_EQ(listener->getIndex(), i);
        EXPECT_STREQ(listener->getName().getChars(), names[i]);
    }
    EXPECT_EQ(node.getEventListener(1)->getFlags(), static_cast<std::uint32_t>(LISTENER_NO_SAVE));
    EXPECT_EQ(node.getEventListener(3)->getFlags(), static_cast<std::uint32_t>(LISTENER_NO_NET_SYNC));
}

TEST(ObjectEventListenerTest, HandlerReceivesOnlyEventsOfItsClass)
{
    registeredTestState();
    EventTestNode node;
    ObjectEventListener* ping = node.getEventListener(0);
    PingEvent matching(7);
    NoteEvent other(8);
    ping->handleEvent(&node, &matching);
    ping->handleEvent(&node, &other);
    ASSERT_EQ(node.deliveries.size(), 1u);
    EXPECT_EQ(node.deliveries[0].listener, "ping");
    EXPECT_EQ(node.deliveries[0].value, 7);
}

TEST(ObjectEventListenerTest, StandardEventFormIsClassIdThenFieldsUnlessPurposeThree)
{
    for (const std::int32_t purpose : {0, 3})
    {
        streambase::ObjectOutputStream out(streambase::NAMING_BY_INDEX, nullptr);
        out.setPurpose(purpose);
        PingEvent(0x01020304).writeToStream(out);
        DummyGameplayObjectEvent().writeToStream(out);
        out.finalize();

        const std::uint32_t expectedSize = purpose == 3 ? 4u : 12u;
        // The finished stream starts with its (empty) string table.
        streambase::ObjectInputStream in(streambase::NAMING_BY_INDEX, nullptr, out.getData(), out.getSize());
        in.setPurpose(purpose);
        EXPECT_EQ(in.getBytesLeft(), expectedSize) << purpose;
        if (purpose == 0)
        {
            EXPECT_EQ(in.getData()[in.getPosition()], 'P');
        }
        PingEvent read;
        read.readFromStream(in);
        DummyGameplayObjectEvent dummy;
        dummy.readFromStream(in);
        EXPECT_EQ(read.value, 0x01020304);
        EXPECT_FALSE(in.hasError());
        EXPECT_EQ(in.getBytesLeft(), 0u);
    }
}

TEST(ObjectEventListenerTest, StandardBasesCarryTheirPauseBehaviours)
{
    EXPECT_EQ(PingEvent().getPauseBehaviour(), ObjectEventPauseBehaviourFreeze);
    EXPECT_FALSE(PingEvent().isTransient());
    EXPECT_EQ(CursorEvent().getPauseBehaviour(), ObjectEventPauseBehaviourRun);
    EXPECT_TRUE(CursorEvent().isTransient());
    EXPECT_EQ(MenuEvent().getPauseBehaviour(), ObjectEventPauseBehaviourDiscard);
    EXPECT_FALSE(MenuEvent().isTransient());
    DummyGameplayObjectEvent dummy;
    EXPECT_EQ(dummy.getClassId(), 0x61477645u);
    EXPECT_STREQ(dummy.getEventName(), "DummyGameplayObjectEvent");
    EXPECT_EQ(dummy.getClientIndex(), -1);
    EXPECT_EQ(dummy.getEventFlags(), 0u);
    EXPECT_TRUE(dummy.isDelayRelativeToLateness());
}

} // namespace
