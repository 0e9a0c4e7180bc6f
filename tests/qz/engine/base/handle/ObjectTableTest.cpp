#include "qz/engine/base/handle/ObjectTable.h"

#include <gtest/gtest.h>

using qz::engine::base::GUID;
using qz::engine::base::GUID_NONE;
using qz::engine::base::handle::ObjectTable;
using qz::engine::base::objectbase::IObject;

namespace {

char objectStorage[16];

IObject* object(int n)
{
    return reinterpret_cast<IObject*>(&objectStorage[n]);
}

GUID guid(std::uint32_t n)
{
    return GUID::fromRawWords(n, 0, 0x00770300u, 0x00003300u);
}

class ObjectTableTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (int i = 0; i < 3; ++i) {
            ASSERT_EQ(static_cast<std::uint32_t>(i), table.add(guid(100 + i), object(i)));
        }
    }

    ObjectTable table;
};

TEST_F(ObjectTableTest, AddIndexesEachGUIDToItsSlot)
{
    for (std::uint32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(i, table.findByGUID(guid(100 + i)));
        EXPECT_EQ(object(static_cast<int>(i)), table.getObject(i));
    }
    EXPECT_EQ(ObjectTable::NO_SLOT, table.findByGUID(guid(7)));
    EXPECT_EQ(ObjectTable::NO_SLOT, table.findByGUID(GUID_NONE));
    EXPECT_EQ(nullptr, table.getObject(3));
    EXPECT_EQ(3u, table.getIndexSize());
}

TEST_F(ObjectTableTest, RemovalFreesTheSlotAndItsKey)
{
    table.removeByGUID(guid(101));
    EXPECT_EQ(ObjectTable::NO_SLOT, table.findByGUID(guid(101)));
    EXPECT_EQ(nullptr, table.getObject(1));
    EXPECT_EQ(2u, table.getSlots().getUsedCount());

    table.removeSlot(2);
    EXPECT_EQ(ObjectTable::NO_SLOT, table.findByGUID(guid(102)));
    EXPECT_EQ(1u, table.getIndexSize());

    // Unknown GUIDs and free slots change nothing.
    table.removeByGUID(guid(7));
    table.removeSlot(1);
    table.removeSlot(50);
    EXPECT_EQ(0u, table.findByGUID(guid(100)));
    EXPECT_EQ(1u, table.getSlots().getUsedCount());

    EXPECT_EQ(1u, table.add(guid(103), object(3)));
}

TEST_F(ObjectTableTest, FreeSlotNeverReachesAnObjectFiledUnderGUIDNone)
{
    table.removeByGUID(guid(101));
    const std::uint32_t slot = table.add(GUID_NONE, object(5));
    table.removeSlot(5);
    table.placeAt(guid(9), object(9), 8);
    table.removeSlot(7);
    EXPECT_EQ(slot, table.findByGUID(GUID_NONE));
    EXPECT_EQ(object(5), table.getObject(slot));
}

TEST_F(ObjectTableTest, PlaceAtIndexesTheGivenSlot)
{
    table.removeSlot(1);
    table.placeAt(guid(200), object(7), 1);
    EXPECT_EQ(1u, table.findByGUID(guid(200)));
    EXPECT_EQ(object(7), table.getObject(1));

    // Overwriting an occupant drops its key, so removing it later cannot free the slot.
    table.placeAt(guid(300), object(8), 2);
    EXPECT_EQ(ObjectTable::NO_SLOT, table.findByGUID(guid(102)));
    table.removeByGUID(guid(102));
    EXPECT_EQ(object(8), table.getObject(2));
    EXPECT_EQ(3u, table.getSlots().getUsedCount());
    EXPECT_EQ(3u, table.getIndexSize());
}

TEST_F(ObjectTableTest, RekeyMovesTheSlotToTheNewGUID)
{
    EXPECT_TRUE(table.rekey(guid(101), guid(500)));
    EXPECT_EQ(ObjectTable::NO_SLOT, table.findByGUID(guid(101)));
    EXPECT_EQ(1u, table.findByGUID(guid(500)));
    EXPECT_EQ(guid(500), table.getSlots().getEntry(1).guid);
    EXPECT_EQ(object(1), table.getObject(1));

    EXPECT_FALSE(table.rekey(guid(101), guid(600)));
    EXPECT_EQ(ObjectTable::NO_SLOT, table.findByGUID(guid(600)));

    // A GUID already filed for another slot is not taken over.
    EXPECT_FALSE(table.rekey(guid(500), guid(100)));
    EXPECT_EQ(0u, table.findByGUID(guid(100)));
    EXPECT_EQ(1u, table.findByGUID(guid(500)));
    EXPECT_TRUE(table.rekey(guid(500), guid(500)));
}

TEST_F(ObjectTableTest, CopyIsAnIndependentMirror)
{
    ObjectTable copy;
    copy = table;
    table.removeSlot(0);
    EXPECT_EQ(0u, copy.findByGUID(guid(100)));
    EXPECT_EQ(object(0), copy.getObject(0));

    copy.releaseStorage();
    EXPECT_EQ(0u, copy.getSlots().getSlotCount());
    EXPECT_EQ(0u, copy.getIndexSize());
    EXPECT_EQ(1u, table.findByGUID(guid(101)));
}

} // namespace
