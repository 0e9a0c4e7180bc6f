#include "qz/engine/base/eventbase/ObjectEventQueue.h"

#include "EventTestDoubles.h"

#include "qz/engine/base/eventbase/QueuedItem.h"
#include "qz/engine/base/objectbase/ClassFunction.h"
#include "qz/engine/base/streambase/ObjectInputStream.h"
#include "qz/engine/base/streambase/ObjectOutputStream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace qz::engine::base;
using namespace qz::engine::base::eventbase;
using namespace qz::engine::base::eventbase::test;
using streambase::ObjectInputStream;
using streambase::ObjectOutputStream;

/// One saved record as a test writes it by hand, in the layout of a stream version.
struct Record
{
    double due;
    std::int32_t sequence;
    GUID target;
    std::int32_t listener;
    std::int32_t mode;
    std::int32_t value;
    /// Bytes of padding after the event, to make a record longer.
    std::uint32_t padding = 0;
};

class SavedEventListTest : public ::testing::Test
{
protected:
    SavedEventListTest() : manager(2), queue(nullptr, &manager)
    {
        registeredTestState();
        manager.add(node, 3, 1, testGUID(1));
    }

    /// The bytes of a saved list as a stream of the given version lays it out.
    std::vector<std::uint8_t> savedList(std::int32_t version, double clock, const std::vector<Record>& records)
    {
        const bool milliseconds = version >= 1 && version <= 13;
        ObjectOutputStream out(streambase::NAMING_BY_INDEX, &manager);
        auto writeTime = [&](double seconds) {
            if (milliseconds)
                out.write32(static_cast<std::uint32_t>(static_cast<std::int32_t>(seconds * 1000.0 + 0.5)));
            else
                out.writeDouble(seconds);
        };
        writeTime(clock);
        out.write32(static_cast<std::uint32_t>(records.size()));
        for (const Record& record : records)
        {
            writeTime(record.due);
            if (!(version >= 1 && version <= 21))
                out.write32(static_cast<std::uint32_t>(record.sequence));
            out.writeGUID(record.target);
            out.write32(static_cast<std::uint32_t>(record.listener));
            if (!(version >= 1 && version <= 9))
                out.write32(static_cast<std::uint32_t>(record.mode));
            ObjectOutputStream event(streambase::NAMING_BY_INDEX, &manager);
            PingEvent(record.value).writeToStream(event);
            for (std::uint32_t i = 0; i < record.padding; ++i)
                event.write8(0);
            event.finalize();
            out.write32(event.getSize());
            out.writeBytes(event.getData(), event.getSize());
        }
        out.finalize();
        return std::vector<std::uint8_t>(out.getData(), out.getData() + out.getSize());
    }

    /// Reads a saved list into the queue; the stream's position and error flag afterwards.
    void read(const std::vector<std::uint8_t>& bytes, std::int32_t version, bool* error = nullptr)
    {
        ObjectInputStream in(streambase::NAMING_BY_INDEX, &manager, bytes.data(),
                             static_cast<std::uint32_t>(bytes.size()));
        in.setVersion(version);
        queue.read(in);
        if (error != nullptr)
            *error = in.hasError();
    }

    std::vector<std::string>& log() { return manager.logger.lines; }

    FakeEventObjectManager manager;
    ObjectEventQueue queue;
    EventTestNode node;
};

TEST_F(SavedEventListTest, SavedEventsComeBackAsFarFromDeliveryAsTheyWere)
{
    queue.update(1.0f);
    ASSERT_TRUE(queue.addEventToQueue(1, 250, node.getUnifiedHandle(), 0, new PingEvent(5)));
    // Not saved: a NoSave listener, a transient GUI event and a function call.
    ASSERT_TRUE(queue.addEventToQueue(0, 100, node.getUnifiedHandle(), 1, new NoteEvent(6)));
    ASSERT_TRUE(queue.addEventToQueue(0, 100, node.getUnifiedHandle(), 2, new CursorEvent(7)));
    queue.beginFunctionCall()->write32(1);
    queue.sendFunctionCall({100, false, 0}, &node,
                           EventTestNode::getStaticObjectClass()->findFunctionByName(qz::string::DynamicString("syncAdd")));

    ObjectOutputStream out(streambase::NAMING_BY_INDEX, &manager);
    queue.write(out);
    out.finalize();

    FakeEventObjectManager restoredManager(2);
    ObjectEventQueue restored(nullptr, &restoredManager);
    EventTestNode restoredNode;
    restoredManager.add(restoredNode, 3, 6, testGUID(1));
    ObjectInputStream in(streambase::NAMING_BY_INDEX, &restoredManager, out.getData(), out.getSize());
    restored.read(in);
    EXPECT_FALSE(in.hasError());
    EXPECT_EQ(in.getBytesLeft(), 0u);

    EXPECT_DOUBLE_EQ(restored.getClock(), 1.0f);
    ASSERT_EQ(restored.getItemCount(), 1u);
    const QueuedItem* item = restored.getItems()[0];
    EXPECT_EQ(item->target, restoredNode.getUnifiedHandle());
    EXPECT_EQ(item->sendMode, 1);
    EXPECT_EQ(item->sequence, 0);
    EXPECT_EQ(restoredNode.pendingCount(), 1);

    restored.update(0.249f);
    EXPECT_TRUE(restoredNode.deliveries.empty());
    restored.update(0.002f);
    ASSERT_EQ(restoredNode.deliveries.size(), 1u);
    EXPECT_EQ(restoredNode.deliveries[0].value, 5);
}

TEST_F(SavedEventListTest, AQueueOfCallsOnlyWritesTheClockAndNoRecord)
{
    queue.update(0.5f);
    queue.beginFunctionCall()->write32(1);
    queue.sendFunctionCall({100, false, 0}, &node,
                           EventTestNode::getStaticObjectClass()->findFunctionByName(qz::string::DynamicString("syncAdd")));
    ObjectOutputStream out(streambase::NAMING_BY_INDEX, &manager);
    queue.write(out);
    ASSERT_EQ(out.getSize(), 12u);
    ObjectInputStream in(streambase::NAMING_BY_INDEX, nullptr, out.getData(), out.getSize());
    EXPECT_EQ(in.readDouble(), 0.5);
    EXPECT_EQ(in.read32(), 0u);
}

TEST_F(SavedEventListTest, OlderVersionsLackMillisecondPrecisionSequencesAndModes)
{
    const struct
    {
        std::int32_t version;
        double due;
        std::int32_t firstSequence;
        std::int32_t secondSequence;
        std::int32_t mode;
    } cases[] = {
            {0, 2.0004, 40, 41, 2},
            {22, 2.0004, 40, 41, 2},
            {21, 2.0004, 0, 1, 2},
            {13, 2.0, 0, 1, 2},
            {9, 2.0, 0, 1, 0},
    };
    for (const auto& c : cases)
    {
        const auto bytes = savedList(c.version, 1.5, {{2.0004, 40, testGUID(1), 0, 2, 1}, {2.5, 41, testGUID(1), 0, 2, 2}});
        bool error = true;
        read(bytes, c.version, &error);
        EXPECT_FALSE(error) << c.version;
        EXPECT_DOUBLE_EQ(queue.getClock(), 1.5) << c.version;
        ASSERT_EQ(queue.getItemCount(), 2u) << c.version;
        const QueuedItem* first = queue.getItems()[0];
        const QueuedItem* second = queue.getItems()[1];
        if (dynamic_cast<const PingEvent*>(first->event)->value != 1)
            std::swap(first, second);
        EXPECT_NEAR(first->dueTime, c.due, 1e-9) << c.version;
        EXPECT_EQ(first->sequence, c.firstSequence) << c.version;
        EXPECT_EQ(second->sequence, c.secondSequence) << c.version;
        EXPECT_EQ(first->sendMode, c.mode) << c.version;
    }
}

TEST_F(SavedEventListTest, ARecordTooLongForTheReaderIsSkippedByItsSize)
{
    const auto bytes = savedList(0, 0.0,
                                 {{0.1, 0, testGUID(1), 0, 0, 1, 2000}, {0.2, 1, testGUID(1), 0, 0, 2},
                                  {0.3, 2, testGUID(1), 0, 0, 3, 1015}});
    bool error = true;
    read(bytes, 0, &error);
    EXPECT_FALSE(error);
    ASSERT_EQ(queue.getItemCount(), 2u);
    queue.update(1.0f);
    ASSERT_EQ(node.deliveries.size(), 2u);
    EXPECT_EQ(node.deliveries[0].value, 2);
    EXPECT_EQ(node.deliveries[1].value, 3);
    ASSERT_EQ(log().size(), 1u);
    EXPECT_EQ(log()[0], "qz::engine::base::eventbase::ObjectEventQueue::read - Skipped saved event of 2008 bytes");
}

TEST_F(SavedEventListTest, RecordsForMissingTargetsOrUnsavedListenersAreSkipped)
{
    const auto bytes = savedList(0, 0.0,
                                 {{0.1, 0, testGUID(55), 0, 0, 1}, {0.1, 1, testGUID(1), 1, 0, 2},
                                  {0.1, 2, testGUID(1), 2, 0, 3}, {0.2, 3, testGUID(1), 0, 0, 4}});
    bool error = true;
    read(bytes, 0, &error);
    EXPECT_FALSE(error);
    ASSERT_EQ(queue.getItemCount(), 1u);
    EXPECT_EQ(dynamic_cast<const PingEvent*>(queue.getItems()[0]->event)->value, 4);
    EXPECT_EQ(log(), (std::vector<std::string>{"qz::engine::base::eventbase::ObjectEventQueue::read - Read event "
                                               "1735289168 from stream for non-existing object"}));
}

TEST_F(SavedEventListTest, ATruncatedListSetsTheErrorFlagAndKeepsWhatWasRead)
{
    auto bytes = savedList(0, 0.0, {{0.1, 0, testGUID(1), 0, 0, 1}, {0.2, 1, testGUID(1), 0, 0, 2}});
    bytes.resize(bytes.size() - 3);
    bool error = false;
    read(bytes, 0, &error);
    EXPECT_TRUE(error);
    EXPECT_EQ(queue.getItemCount(), 1u);

    // A count far beyond the bytes reads nothing more than there is.
    auto counted = savedList(0, 0.0, {{0.1, 0, testGUID(1), 0, 0, 1}});
    counted[8] = 0xFF;
    counted[9] = 0xFF;
    counted[10] = 0xFF;
    counted[11] = 0x7F;
    read(counted, 0, &error);
    EXPECT_TRUE(error);
    EXPECT_EQ(queue.getItemCount(), 1u);
}

TEST_F(SavedEventListTest, ReadingReplacesTheItemsAndADisabledQueueStaysEmpty)
{
    ASSERT_TRUE(queue.addEventToQueue(0, 10, node.getUnifiedHandle(), 0, new PingEvent(9)));
    read(savedList(0, 3.0, {{3.1, 0, testGUID(1), 0, 0, 1}}), 0);
    ASSERT_EQ(queue.getItemCount(), 1u);
    EXPECT_EQ(dynamic_cast<const PingEvent*>(queue.getItems()[0]->event)->value, 1);
    EXPECT_EQ(node.pendingCount(), 1);

    queue.disable();
    read(savedList(0, 3.0, {{3.1, 0, testGUID(1), 0, 0, 1}}), 0);
    EXPECT_EQ(queue.getItemCount(), 0u);
    EXPECT_EQ(node.pendingCount(), 0);
}

} // namespace
