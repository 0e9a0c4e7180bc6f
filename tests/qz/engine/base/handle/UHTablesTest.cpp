#include "qz/engine/base/handle/UHTables.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using qz::engine::base::handle::DEFAULT_LEVEL_OF_KIND;
using qz::engine::base::handle::UH;
using qz::engine::base::handle::UH_NONE;
using qz::engine::base::handle::UHTables;

namespace {

std::vector<std::uint32_t> slotsOf(const UHTables& tables, std::uint32_t table)
{
    const auto& slots = tables.getTable(table);
    return std::vector<std::uint32_t>(slots.begin(), slots.end());
}

TEST(UHTablesTest, AllocateGrowsTheTableWithZeroSlots)
{
    UHTables tables(nullptr, DEFAULT_LEVEL_OF_KIND, nullptr);
    const UH uh = tables.allocate(2, 5);
    EXPECT_EQ(UH((2u << 29) | (1u << 19) | 5u), uh);
    EXPECT_EQ(1u, getGeneration(uh));
    EXPECT_EQ((std::vector<std::uint32_t>{0, 0, 0, 0, 0, uh.getValue()}), slotsOf(tables, 2));
    EXPECT_TRUE(tables.isValid(uh));
    EXPECT_TRUE(slotsOf(tables, 1).empty());

    // Appending the next slot keeps the earlier ones.
    const UH appended = tables.allocate(2, 6);
    EXPECT_EQ(7u, tables.getTable(2).size());
    EXPECT_TRUE(tables.isValid(uh));
    EXPECT_TRUE(tables.isValid(appended));
}

TEST(UHTablesTest, ReleasedSlotRejectsOldHandleAndNextAllocationBumpsGeneration)
{
    UHTables tables(nullptr, DEFAULT_LEVEL_OF_KIND, nullptr);
    const UH first = tables.allocate(3, 0);
    EXPECT_EQ(UH(0x60080000u), first);

    tables.release(first);
    EXPECT_FALSE(tables.isValid(first));
    EXPECT_EQ(0xE0080000u, tables.getTable(3)[0]);

    const UH second = tables.allocate(3, 0);
    EXPECT_EQ(UH(0x60100000u), second);
    EXPECT_FALSE(tables.isValid(first));
    EXPECT_TRUE(tables.isValid(second));

    // Releasing the stale handle touches nothing.
    tables.release(first);
    EXPECT_TRUE(tables.isValid(second));
    EXPECT_EQ(second.getValue(), tables.getTable(3)[0]);
}

TEST(UHTablesTest, GenerationWrapsFrom1023ToZero)
{
    UHTables tables(nullptr, DEFAULT_LEVEL_OF_KIND, nullptr);
    UH uh;
    for (int i = 1; i <= 1023; ++i) {
        uh = tables.allocate(1, 3);
        tables.release(uh);
    }
    EXPECT_EQ(1023u, getGeneration(uh));
    const UH wrapped = tables.allocate(1, 3);
    EXPECT_EQ(0u, getGeneration(wrapped));
    EXPECT_EQ(UH((1u << 29) | 3u), wrapped);
    EXPECT_TRUE(tables.isValid(wrapped));
    EXPECT_EQ(1u, getGeneration(tables.allocate(1, 3)));
}

TEST(UHTablesTest, ValuesThatAreNoLiveHandleAreInvalid)
{
    UHTables tables(nullptr, DEFAULT_LEVEL_OF_KIND, nullptr);
    // Growing table 0 leaves a zero in slot 0, which must not make UH_NONE resolve.
    tables.allocate(0, 2);
    const UH live = tables.allocate(3, 1);
    const UH released = tables.allocate(3, 4);
    tables.release(released);

    const std::pair<const char*, UH> cases[] = {
        {"none", UH_NONE},
        {"slot beyond the table", UH(live.getValue() + 10)},
        {"one generation lower", UH(live.getValue() - (1u << 19))},
        {"one generation higher", UH(live.getValue() + (1u << 19))},
        {"same slot of another table", UH((live.getValue() & ~UH::KIND_MASK) | (2u << 29))},
        {"released", released},
        {"the released entry's own value", UH(tables.getTable(3)[4])},
    };
    for (const auto& [name, uh] : cases) {
        EXPECT_FALSE(tables.isValid(uh)) << name;
    }
    EXPECT_TRUE(tables.isValid(live));
}

TEST(UHTablesTest, OutOfRangeAllocationGivesNone)
{
    UHTables tables(nullptr, DEFAULT_LEVEL_OF_KIND, nullptr);
    EXPECT_EQ(UH_NONE, tables.allocate(4, 0));
    EXPECT_EQ(UH_NONE, tables.allocate(1, UH::MAX_SLOT + 1));
    EXPECT_TRUE(tables.getTable(1).empty());

    const UH largest = tables.allocate(1, UH::MAX_SLOT);
    EXPECT_EQ(524287u, getSlot(largest));
    EXPECT_EQ(524288u, tables.getTable(1).size());
    EXPECT_TRUE(tables.isValid(largest));
}

TEST(UHTablesTest, SetSlotStoresOnlyIntoExistingSlots)
{
    UHTables tables(nullptr, DEFAULT_LEVEL_OF_KIND, nullptr);
    const UH uh = tables.allocate(2, 1);
    const UH later(uh.getValue() + (5u << 19));
    EXPECT_TRUE(tables.setSlot(later));
    EXPECT_TRUE(tables.isValid(later));
    EXPECT_FALSE(tables.isValid(uh));

    EXPECT_FALSE(tables.setSlot(UH((2u << 29) | (1u << 19) | 2u)));
    EXPECT_EQ(2u, tables.getTable(2).size());
}

TEST(UHTablesTest, ReserveMakesRoomWithoutChangingSlots)
{
    UHTables tables(nullptr, DEFAULT_LEVEL_OF_KIND, nullptr);
    const UH uh = tables.allocate(3, 0);
    tables.reserve(3, 100);
    tables.reserve(7, 100);
    EXPECT_GE(tables.getTable(3).capacity(), 100u);
    EXPECT_EQ(1u, tables.getTable(3).size());
    EXPECT_TRUE(tables.isValid(uh));
}

TEST(UHTablesTest, ChildStartsAsCopyOfItsParentAtTheNextLevel)
{
    UHTables application(nullptr, DEFAULT_LEVEL_OF_KIND, nullptr);
    const UH module = application.allocate(1, 0);

    UHTables state(&application, DEFAULT_LEVEL_OF_KIND, nullptr);
    const UH type = state.allocate(2, 0);
    UHTables scene(&state, DEFAULT_LEVEL_OF_KIND, nullptr);

    EXPECT_EQ(0, application.getLevel());
    EXPECT_EQ(1, state.getLevel());
    EXPECT_EQ(2, scene.getLevel());
    EXPECT_TRUE(state.isValid(module));
    EXPECT_TRUE(scene.isValid(module));
    EXPECT_TRUE(scene.isValid(type));
    EXPECT_FALSE(application.isValid(type));

    // Later changes stay in their own set: mirroring them is the object managers' work.
    const UH lateModule = application.allocate(1, 1);
    EXPECT_FALSE(state.isValid(lateModule));

    ASSERT_EQ(1u, application.getChildren().size());
    EXPECT_EQ(&state, application.getChildren()[0]);
    EXPECT_EQ(&application, state.getParent());

    // A child of a level-2 set stays at level 2.
    UHTables nested(&scene, DEFAULT_LEVEL_OF_KIND, nullptr);
    EXPECT_EQ(2, nested.getLevel());
}

TEST(UHTablesTest, HandlesAreValidInContextAtTheirLevelAndBelow)
{
    UHTables application(nullptr, DEFAULT_LEVEL_OF_KIND, nullptr);
    application.allocate(1, 0);
    application.allocate(2, 0);
    application.allocate(3, 0);
    const UH handles[4] = {UH_NONE, UH((1u << 29) | (1u << 19)), UH((2u << 29) | (1u << 19)),
                           UH((3u << 29) | (1u << 19))};
    UHTables state(&application, DEFAULT_LEVEL_OF_KIND, nullptr);
    UHTables scene(&state, DEFAULT_LEVEL_OF_KIND, nullptr);

    struct Case
    {
        const UHTables* tables;
        bool accepts[4];
    };
    const Case cases[] = {
        {&application, {false, true, false, false}},
        {&state, {false, true, true, false}},
        {&scene, {false, true, true, true}},
    };
    for (const Case& c : cases) {
        for (std::uint32_t kind = 0; kind < 4; ++kind) {
            EXPECT_EQ(c.accepts[kind], c.tables->isUHValidInContext(handles[kind]))
                << "level " << c.tables->getLevel() << ", kind " << kind;
        }
    }
    EXPECT_EQ(0, scene.getLevelOfUH(handles[1]));
    EXPECT_EQ(1, scene.getLevelOfUH(handles[2]));
    EXPECT_EQ(2, scene.getLevelOfUH(handles[3]));
}

TEST(UHTablesTest, DetachLeavesTheParentAndEmptiesTheTables)
{
    UHTables application(nullptr, DEFAULT_LEVEL_OF_KIND, nullptr);
    const UH module = application.allocate(1, 0);
    UHTables first(&application, DEFAULT_LEVEL_OF_KIND, nullptr);
    UHTables second(&application, DEFAULT_LEVEL_OF_KIND, nullptr);

    first.detach();
    EXPECT_EQ(nullptr, first.getParent());
    EXPECT_FALSE(first.isValid(module));
    EXPECT_TRUE(first.getTable(1).empty());
    ASSERT_EQ(1u, application.getChildren().size());
    EXPECT_EQ(&second, application.getChildren()[0]);

    {
        UHTables scene(&second, DEFAULT_LEVEL_OF_KIND, nullptr);
        scene.setAttached(true);
        EXPECT_EQ(1u, second.getChildren().size());
    }
    EXPECT_TRUE(second.getChildren().empty());

    // Without the attached mark the set stays listed until its owner detaches it.
    auto unattached = std::make_unique<UHTables>(&second, DEFAULT_LEVEL_OF_KIND, nullptr);
    unattached->detach();
    EXPECT_TRUE(second.getChildren().empty());
}

TEST(UHTablesTest, AnUnattachedSetLeavesItsParentWhenDestroyed)
{
    auto parent = std::make_unique<UHTables>(nullptr, DEFAULT_LEVEL_OF_KIND, nullptr);
    const UH module = parent->allocate(1, 0);
    {
        UHTables unattached(parent.get(), DEFAULT_LEVEL_OF_KIND, nullptr);
        ASSERT_EQ(1u, parent->getChildren().size());
    }
    // Before, the parent kept a pointer to the destroyed set and its destructor wrote
    // into it.
    EXPECT_TRUE(parent->getChildren().empty());
    EXPECT_TRUE(parent->isValid(module));
    parent.reset();
}

TEST(UHTablesTest, ChildOutlivingItsParentIsOrphaned)
{
    auto parent = std::make_unique<UHTables>(nullptr, DEFAULT_LEVEL_OF_KIND, nullptr);
    const UH module = parent->allocate(1, 0);
    UHTables child(parent.get(), DEFAULT_LEVEL_OF_KIND, nullptr);
    child.setAttached(true);

    parent.reset();
    EXPECT_EQ(nullptr, child.getParent());
    EXPECT_TRUE(child.isValid(module));
    child.detach();
    EXPECT_FALSE(child.isAttached());
}

} // namespace
