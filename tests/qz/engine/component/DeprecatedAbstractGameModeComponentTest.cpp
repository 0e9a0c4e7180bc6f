#include "qz/engine/component/DeprecatedAbstractGameModeComponent.h"

#include "qz/engine/base/objectbase/ObjectClass.h"

#include "../base/filter/FilterTestNodes.h"
#include "NetSyncDouble.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace qz::engine::component::test {
namespace {

using base::objectbase::FunctionInfo;
using Mode = DeprecatedAbstractGameModeComponent;

class GameModeDouble final : public base::filter::test::TestInstanceParts<Mode>
{
public:
    bool hasTeamSupport() override { return true; }
    void onPropertyChanged(std::int32_t) override {}
};

/// A mode keeping its name itself, as a concrete mode does.
class NamedGameMode final : public Mode
{
public:
    bool hasTeamSupport() override { return false; }
    void onPropertyChanged(std::int32_t index) override { changedProperties.push_back(index); }

    std::vector<std::int32_t> changedProperties;
};

FunctionInfo from(std::int32_t sender, bool flag = true)
{
    FunctionInfo info;
    info.sender = sender;
    info.flag = flag;
    return info;
}

/// A mode with three players in team 0 and one in team 1, beside a sync component whose
/// master is client 1 (peer 2).
class DeprecatedAbstractGameModeComponentTest : public ::testing::Test
{
protected:
    DeprecatedAbstractGameModeComponentTest()
    {
        sync.master = base::MasterClient1;
        owner.addTestComponent(&sync);
        owner.addTestComponent(&mode);
        for (std::uint32_t i = 0; i < 4; ++i)
            players[i].playerIndex = 10 + i;
        mode.getTeams() = {{&players[0], &players[1], &players[2]}, {&players[3]}};
    }
    ~DeprecatedAbstractGameModeComponentTest() override
    {
        owner.removeComponent(&mode);
        owner.removeComponent(&sync);
    }

    base::filter::test::FilterTestInstance owner;
    NetSyncDouble sync;
    GameModeDouble mode;
    Mode::PlayerStats players[4];
};

TEST_F(DeprecatedAbstractGameModeComponentTest, TheSmallestTeamIsTheLowestIndexOfTheFewestPlayers)
{
    GameModeDouble empty;
    EXPECT_EQ(0u, empty.findSmallestTeam());
    Mode::PlayerStats a, b, c, d;
    empty.getTeams() = {{&a, &b}, {&c}, {&d}};
    EXPECT_EQ(1u, empty.findSmallestTeam());
    EXPECT_EQ(1u, mode.findSmallestTeam());
    EXPECT_EQ(0x10, mode.findPlayer(11));
    EXPECT_EQ(0x01, mode.findPlayer(13));
    EXPECT_EQ(Mode::PLAYER_NOT_FOUND, mode.findPlayer(99));
}

TEST_F(DeprecatedAbstractGameModeComponentTest, ANamedModeIsRenamedThroughItsProperty)
{
    auto named = std::make_unique<NamedGameMode>();
    named->setNameProperty(qz::string::DynamicString("Blue"));
    EXPECT_STREQ("Blue", named->getName().getChars());
    EXPECT_EQ((std::vector<std::int32_t>{Mode::getStaticObjectClass()->findPropertyIndexByName("Name")}),
              named->changedProperties);
    EXPECT_TRUE(named->checkGuardWord(false));
    named.reset();
}

TEST_F(DeprecatedAbstractGameModeComponentTest, StatsAreTakenOnlyFromAMarkedCallOfTheServerOrTheMaster)
{
    const struct
    {
        FunctionInfo info;
        bool taken;
    } cases[] = {
        {FunctionInfo(), false},   // the flag clear
        {from(0, false), false},   // the server, unmarked
        {from(3), false},          // a peer that is neither master nor server
        {from(-1), false},         // no sender named
        {from(0), true},           // the server
        {from(2), true},           // the master, client 1
    };
    for (const auto& c : cases)
    {
        players[1] = Mode::PlayerStats{11, 1, 2, 3};
        mode.syncPlayerStats(11, 7, 8, 9, c.info);
        const bool taken = players[1].kills == 7 && players[1].deaths == 8 && players[1].teamKills == 9;
        const bool unchanged = players[1].kills == 1 && players[1].teamKills == 2 && players[1].deaths == 3;
        EXPECT_TRUE(c.taken ? taken : unchanged) << c.info.sender << " " << c.info.flag;
    }
    mode.syncPlayerStats(99, 7, 8, 9, from(0)); // an unknown player changes nothing
}

TEST_F(DeprecatedAbstractGameModeComponentTest, ATeamChangeMovesOneRecordAndKeepsTheOthersInOrder)
{
    mode.syncTeamChange(10, 1, from(3)); // neither master nor server
    mode.syncTeamChange(10, 1, FunctionInfo());
    mode.syncTeamChange(10, 0, from(0)); // already there
    mode.syncTeamChange(10, 2, from(0)); // no such team
    EXPECT_EQ((Mode::Team{&players[0], &players[1], &players[2]}), mode.getTeams()[0]);

    mode.syncTeamChange(10, 1, from(2));
    EXPECT_EQ((Mode::Team{&players[1], &players[2]}), mode.getTeams()[0]);
    EXPECT_EQ((Mode::Team{&players[3], &players[0]}), mode.getTeams()[1]);
}

TEST_F(DeprecatedAbstractGameModeComponentTest, WithoutASyncSiblingTheOwnersStartFailsButMarksItStarted)
{
    EXPECT_EQ(&sync, mode.getNetSyncComponent());
    owner.removeComponent(&sync);
    EXPECT_EQ(nullptr, mode.getNetSyncComponent());
    EXPECT_FALSE(owner.start());
    EXPECT_TRUE(owner.getStateFlags() & base::InstanceBase::STATE_STARTED);
    owner.stop();

    base::filter::test::FilterTestInstance other;
    NetSyncDouble otherSync;
    GameModeDouble otherMode;
    other.addTestComponent(&otherMode);
    other.addTestComponent(&otherSync);
    EXPECT_TRUE(other.start());
    other.stop();
    other.removeComponent(&otherMode);
    other.removeComponent(&otherSync);

    // The class is its own component family and names the sibling it requires.
    EXPECT_TRUE(Mode::getStaticObjectClass()->isComponentFamilyBase());
}

} // namespace
} // namespace qz::engine::component::test
