#pragma once

#include "qz/engine/base/ComponentBase.h"
#include "qz/engine/base/objectbase/FunctionInfo.h"
#include "qz/string/DynamicString.h"
#include "qz/util/Signal0.h"

#include <cstdint>
#include <vector>

namespace qz::engine::component {

class AbstractNetSyncComponent;

/// A game mode of the old game-mode scheme, owned by a game-mode manager instance that
/// keeps one mode active and forwards player and team events to it. The mode owns its teams
/// (lists of player statistics it does not own) and copies stats and team changes to the
/// other peers through two synchronised calls.
class DeprecatedAbstractGameModeComponent : public qz::engine::base::ComponentBase
{
    QZ_OBJECT(DeprecatedAbstractGameModeComponent, qz::engine::base::ComponentBase)

public:
    struct PlayerStats
    {
        std::uint32_t playerIndex = 0;
        std::int32_t kills = 0;
        std::int32_t teamKills = 0;
        std::int32_t deaths = 0;
    };
    using Team = std::vector<PlayerStats*>;

    static constexpr std::uint32_t GUARD_WORD = 0xFBCD3333u;
    /// What findPlayer answers for a player in no team.
    static constexpr std::int32_t PLAYER_NOT_FOUND = -1;

    explicit DeprecatedAbstractGameModeComponent(qz::engine::base::EnvHolderBase* environment = nullptr);
    explicit DeprecatedAbstractGameModeComponent(qz::engine::base::EnvTable* environment);
    ~DeprecatedAbstractGameModeComponent() override;

    bool hasName() const override { return true; }
    const qz::string::DynamicString& getName() const override { return m_name; }
    void storeName(const qz::string::DynamicString& name) override { m_name = name; }
    /// Through the "Name" property, so that its setter and change reporting run.
    void setNameProperty(const qz::string::DynamicString& name) override;
    bool checkGuardWord(bool write) override;
    /// Binds the net-sync sibling that decides whether this peer may send.
    void onSiblingAttached(ComponentBase* sibling) override;

    virtual void onGameModeActivated() {}
    virtual void onGameModeDeactivated() {}
    virtual bool hasTeamSupport() = 0;
    virtual void onReservedEvent(std::int32_t) {}
    virtual void onPlayerAdded(std::uint32_t) {}
    virtual void onPlayerRemoved(std::uint32_t) {}
    virtual void onPlayerCharacterEvent(std::int32_t, void*) {}
    virtual void onPlayerCountdownStarted(std::uint32_t) {}
    virtual void onPlayerCountdownElapsed(std::uint32_t) {}
    virtual void onGameModeManagerCall(std::int32_t, std::int32_t) {}

    /// The team with the fewest players, the lowest index on a tie; 0 without teams.
    std::uint32_t findSmallestTeam() const;
    /// Team index in bits 0-3 and slot in bits 4-11, or PLAYER_NOT_FOUND.
    std::int32_t findPlayer(std::uint32_t playerIndex) const;
    /// Sends the player's record to the other peers; only on the instance's master.
    void sendPlayerStats(std::uint32_t playerIndex);
    /// Sends the player's move to teamId to the other peers; only on the instance's master.
    void sendTeamChange(std::uint32_t playerIndex, std::uint32_t teamId);

    /// The received "syncPlayerStats": taken only when the event syncer marked the call and
    /// the sender it names is the server or the instance's current master.
    void syncPlayerStats(std::uint32_t playerIndex, std::int32_t kills, std::int32_t deaths, std::int32_t teamKills,
                         const qz::engine::base::objectbase::FunctionInfo& info);
    /// The received "syncTeamChange", under the same sender rule.
    void syncTeamChange(std::uint32_t playerIndex, std::uint32_t teamId,
                        const qz::engine::base::objectbase::FunctionInfo& info);

    std::vector<Team>& getTeams() { return m_teams; }
    const std::vector<Team>& getTeams() const { return m_teams; }
    AbstractNetSyncComponent* getNetSyncComponent() const { return m_netsyncComponent; }
    void setManagerData(void* data) { m_managerData = data; }
    void* getManagerData() const { return m_managerData; }

    qz::string::DynamicString getNameValue() const { return m_name; }

    /// A signal the game-mode manager connects to; the mode itself never emits it.
    qz::util::Signal0<void> notificationSignal;

private:
    void construct();
    /// Whether a received call may change the mode's records.
    bool acceptsSyncedCall(const qz::engine::base::objectbase::FunctionInfo& info) const;

    std::uint32_t m_guardWord = 0;
    qz::string::DynamicString m_name;
    AbstractNetSyncComponent* m_netsyncComponent = nullptr;
    std::vector<Team> m_teams;
    void* m_managerData = nullptr;
};

} // namespace qz::engine::component
