#include "qz/engine/base/EnvTable.h"

#include "qz/engine/base/EnvHolder.h"

#include "qz/script/LuaTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace qz::engine::base;

struct PlainEnv
{
};

template <int N>
class NumberedHolder : public EnvHolder<NumberedHolder<N>, PlainEnv>
{
public:
    using EnvHolder<NumberedHolder<N>, PlainEnv>::EnvHolder;
};

TEST(EnvTableTest, NewTableReadsNullEverywhereWithItsCountAtTheLimit)
{
    const EnvTable table;
    EXPECT_EQ(table.count, EnvTable::USED_SLOT_COUNT);
    for (const EnvHolderBase* slot : table.slots)
        EXPECT_EQ(slot, nullptr);
}

TEST(EnvTableTest, FillingAndAppendingStayInsideTheTable)
{
    EnvTable table;
    auto* marker = reinterpret_cast<EnvHolderBase*>(&table);
    table.count = 3;
    fillUnusedEnvSlots(table, marker);
    EXPECT_EQ(table.count, EnvTable::USED_SLOT_COUNT);
    EXPECT_EQ(table.slots[2], nullptr);
    EXPECT_EQ(table.slots[3], marker);
    EXPECT_EQ(table.slots[95], marker);
    EXPECT_EQ(table.slots[96], nullptr);

    EXPECT_TRUE(appendEnvSlot(table, marker));
    EXPECT_EQ(table.slots[96], marker);
    EXPECT_EQ(table.count, EnvTable::SLOT_COUNT);
    EXPECT_FALSE(appendEnvSlot(table, marker));
    EXPECT_EQ(table.count, EnvTable::SLOT_COUNT);
}

TEST(EnvTableTest, EachTypeKeepsTheNumberItTookFirst)
{
    const std::uint32_t first = getEnvSlot<NumberedHolder<1>>();
    EXPECT_GE(first, 1u);
    EXPECT_EQ(getEnvSlot<NumberedHolder<2>>(), first + 1);
    EXPECT_EQ(getEnvSlot<NumberedHolder<3>>(), first + 2);
    EXPECT_EQ(getEnvSlot<NumberedHolder<1>>(), first);
    EXPECT_EQ(getEnvSlot<NumberedHolder<2>>(), first + 1);
}

TEST(EnvTableDeathTest, TheProcessStopsWhenAHolderTypeFindsNoSlot)
{
    std::atomic<std::uint32_t> counter{EnvTable::USED_SLOT_COUNT - 2};
    EXPECT_EQ(detail::takeEnvSlotOrStop(counter), EnvTable::USED_SLOT_COUNT - 1u);
    EXPECT_DEATH(detail::takeEnvSlotOrStop(counter), "");
}

TEST(EnvTableTest, NumbersRunOutWithAnErrorInsteadOfLeavingTheTable)
{
    qz::script::test::RecordingLogger logger;
    std::atomic<std::uint32_t> counter{0};
    for (std::uint32_t expected = 1; expected < EnvTable::USED_SLOT_COUNT; ++expected)
        ASSERT_EQ(detail::takeEnvSlot(counter), expected);
    EXPECT_TRUE(logger.lines.empty());
    EXPECT_EQ(detail::takeEnvSlot(counter), 0u);
    EXPECT_EQ(detail::takeEnvSlot(counter), 0u);
    ASSERT_EQ(logger.lines.size(), 2u);
    EXPECT_EQ(logger.lines[0].rfind("qz::engine::base::nextEnvSlot - ", 0), 0u) << logger.lines[0];

    // Slot 0 is never filled, so a type without a number reads as not installed.
    EnvTable table;
    NumberedHolder<4> holder(nullptr, &table);
    registerEnvPointerAtSlot(table, 0, &holder, true);
    EXPECT_EQ(table.slots[0], nullptr);
    EXPECT_FALSE(hasEnvSlot(table, 0));
}

TEST(EnvTableTest, PresenceNeedsAFilledSlotInsideTheCount)
{
    EnvTable table;
    EXPECT_FALSE(hasEnvPointer<NumberedHolder<5>>(table));
    NumberedHolder<5> holder(nullptr, &table);
    EXPECT_TRUE(hasEnvPointer<NumberedHolder<5>>(table));
    EXPECT_TRUE(hasEnvPointer<NumberedHolder<5>>(holder));
    EXPECT_EQ(getEnvPointer<NumberedHolder<5>>(table), &holder);
    EXPECT_EQ(getEnvPointer<NumberedHolder<6>>(table), nullptr);

    table.count = static_cast<std::uint16_t>(getEnvSlot<NumberedHolder<5>>());
    EXPECT_FALSE(hasEnvPointer<NumberedHolder<5>>(table));
}

TEST(EnvTableTest, RegistrationReachesTablesThatLackTheSlot)
{
    EnvTable first;
    EnvTable second;
    EnvTable third;
    // first holds a holder living in second; second holds one living in third.
    NumberedHolder<7> inSecond(nullptr, &second);
    first.slots[getEnvSlot<NumberedHolder<7>>()] = &inSecond;
    NumberedHolder<8> inThird(nullptr, &third);
    second.slots[getEnvSlot<NumberedHolder<8>>()] = &inThird;

    NumberedHolder<9> registered(nullptr, &first);
    const std::uint32_t slot = getEnvSlot<NumberedHolder<9>>();
    third.slots[slot] = &inThird; // third has the slot already and keeps its holder
    registerEnvPointer<NumberedHolder<9>>(first, &registered, true);
    EXPECT_EQ(first.slots[slot], &registered);
    EXPECT_EQ(second.slots[slot], &registered);
    EXPECT_EQ(third.slots[slot], &inThird);

    EnvTable unpropagated;
    unpropagated.slots[getEnvSlot<NumberedHolder<7>>()] = &inSecond;
    second.slots[slot] = nullptr;
    registerEnvPointer<NumberedHolder<9>>(unpropagated, &registered, false);
    EXPECT_EQ(unpropagated.slots[slot], &registered);
    EXPECT_EQ(second.slots[slot], nullptr);
}

} // namespace
