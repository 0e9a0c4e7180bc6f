#include "qz/engine/component/DeprecatedAbstractGameModeComponent.h"

#include "qz/engine/base/ObjectProperty.h"
#include "qz/engine/base/eventbase/CallOptions.h"
#include "qz/engine/base/eventbase/ObjectEventQueue.h"
#include "qz/engine/base/objectbase/ClassFunction.h"
#include "qz/engine/base/objectbase/ObjectClass.h"
#include "qz/engine/base/objectbase/PropertyRegistration.h"
#include "qz/engine/base/streambase/ObjectOutputStream.h"
#include "qz/engine/component/AbstractNetSyncComponent.h"
#include "qz/engine/component/ComponentInterface.h"
#include "qz/util/SerializableArgument.h"

namespace qz::engine::component {

namespace {

/// The peer number of the server in a call's sender.
constexpr std::int32_t SERVER_PEER = 0;
/// Every peer.
constexpr std::uint32_t ALL_PEERS = 0x1FFFF;

std::int32_t namePropertyIndex()
{
    static const std::int32_t index =
        DeprecatedAbstractGameModeComponent::getStaticObjectClass()->findPropertyIndexByName("Name");
    return index;
}

const base::objectbase::ClassFunction* findFunction(const char* name)
{
    return DeprecatedAbstractGameModeComponent::getStaticObjectClass()->findFunctionByName(
        qz::string::DynamicString(name));
}

std::uint32_t teamOf(std::int32_t location)
{
    return static_cast<std::uint32_t>(location) & 0xFu;
}

std::uint32_t slotOf(std::int32_t location)
{
    return (static_cast<std::uint32_t>(location) >> 4) & 0xFFu;
}

} // namespace

QZ_COMPONENT_INTERFACE(DeprecatedAbstractGameModeComponent, "AGMC",
                       "Remove_AllowMultipleInstances|EditorAbstract|EditorHint_Icon_GameplayComponent")
{
    r.getObjectClass().markComponentFamilyBase();
    r.getObjectClass().addComponentDependency("AbstractNetSyncComponent", true);
    r.property("Name", &DeprecatedAbstractGameModeComponent::getNameValue, &DeprecatedAbstractGameModeComponent::setName,
               qz::string::DynamicString(), "ExcludeFromType");
    r.callable("syncPlayerStats", &DeprecatedAbstractGameModeComponent::syncPlayerStats,
               "(unsigned playerIndex, int kills, int deaths, int teamKills , const "
               "engine::base::objectbase::FunctionInfo &funcInfo = engine::base::objectbase::FunctionInfo())");
    r.callable("syncTeamChange", &DeprecatedAbstractGameModeComponent::syncTeamChange,
               "(unsigned playerIndex, unsigned teamId , const engine::base::objectbase::FunctionInfo &funcInfo = "
               "engine::base::objectbase::FunctionInfo())");
}

DeprecatedAbstractGameModeComponent::DeprecatedAbstractGameModeComponent(base::EnvHolderBase* environment)
    : ComponentBase(environment)
{
    construct();
}

DeprecatedAbstractGameModeComponent::DeprecatedAbstractGameModeComponent(base::EnvTable* environment)
    : ComponentBase(environment)
{
    construct();
}

void DeprecatedAbstractGameModeComponent::construct()
{
    addUnresolvedDependency(reinterpret_cast<void**>(&m_netsyncComponent), "netsyncComponent", false);
    m_guardWord = GUARD_WORD;
}

DeprecatedAbstractGameModeComponent::~DeprecatedAbstractGameModeComponent()
{
    // The object manager's name index forgets the component before it goes.
    if (!m_name.isEmpty())
        setNameProperty(qz::string::DynamicString());
}

void DeprecatedAbstractGameModeComponent::setNameProperty(const qz::string::DynamicString& name)
{
    if (base::ObjectProperty* property = getProperty(namePropertyIndex()))
        property->setDynamicString(this, name);
}

bool DeprecatedAbstractGameModeComponent::checkGuardWord(bool write)
{
    if (write)
    {
        m_guardWord = GUARD_WORD;
        return true;
    }
    return m_guardWord == GUARD_WORD;
}

void DeprecatedAbstractGameModeComponent::onSiblingAttached(ComponentBase* sibling)
{
    ComponentBase::onSiblingAttached(sibling);
    if (sibling == nullptr)
    {
        m_netsyncComponent = nullptr;
        return;
    }
    if (!sibling->isOfClass(AbstractNetSyncComponent::getStaticObjectClass()))
        return;
    m_netsyncComponent = static_cast<AbstractNetSyncComponent*>(sibling);
    addResolvedDependency(sibling, reinterpret_cast<void**>(&m_netsyncComponent));
}

std::uint32_t DeprecatedAbstractGameModeComponent::findSmallestTeam() const
{
    std::uint32_t smallest = 0;
    std::size_t smallestSize = SIZE_MAX;
    for (std::size_t i = m_teams.size(); i-- > 0;)
    {
        if (m_teams[i].size() <= smallestSize)
        {
            smallest = static_cast<std::uint32_t>(i);
            smallestSize = m_teams[i].size();
        }
    }
    return smallest;
}

std::int32_t DeprecatedAbstractGameModeComponent::findPlayer(std::uint32_t playerIndex) const
{
    // The code has room for 16 teams of 256 players; records beyond that are not addressable.
    for (std::size_t team = 0; team < m_teams.size() && team < 16; ++team)
    {
        for (std::size_t slot = 0; slot < m_teams[team].size() && slot < 256; ++slot)
        {
            const PlayerStats* record = m_teams[team][slot];
            if (record != nullptr && record->playerIndex == playerIndex)
                return static_cast<std::int32_t>(team | (slot << 4));
        }
    }
    return PLAYER_NOT_FOUND;
}

void DeprecatedAbstractGameModeComponent::sendPlayerStats(std::uint32_t playerIndex)
{
    if (m_netsyncComponent == nullptr || !m_netsyncComponent->hasLocalMaster())
        return;
    const std::int32_t location = findPlayer(playerIndex);
    if (location == PLAYER_NOT_FOUND || teamOf(location) >= m_teams.size())
        return;
    const PlayerStats* record = m_teams[teamOf(location)][slotOf(location)];
    base::eventbase::ObjectEventQueue* queue = getObjectEventQueue();
    static const base::objectbase::ClassFunction* const function = findFunction("syncPlayerStats");
    if (queue == nullptr || function == nullptr)
        return;
    base::streambase::ObjectOutputStream* arguments = queue->beginFunctionCall();
    if (arguments == nullptr)
        return;
    qz::util::SerializableArgument<std::uint32_t>::write(*arguments, playerIndex);
    qz::util::SerializableArgument<std::int32_t>::write(*arguments, record->kills);
    qz::util::SerializableArgument<std::int32_t>::write(*arguments, record->deaths);
    qz::util::SerializableArgument<std::int32_t>::write(*arguments, record->teamKills);
    base::eventbase::CallOptions options;
    options.peerMask = ALL_PEERS;
    queue->sendFunctionCall(options, this, function);
}

void DeprecatedAbstractGameModeComponent::sendTeamChange(std::uint32_t playerIndex, std::uint32_t teamId)
{
    if (m_netsyncComponent == nullptr || !m_netsyncComponent->hasLocalMaster())
        return;
    const std::int32_t location = findPlayer(playerIndex);
    if (location == PLAYER_NOT_FOUND || teamOf(location) >= m_teams.size() || teamId >= m_teams.size() ||
        teamId == teamOf(location))
        return;
    base::eventbase::ObjectEventQueue* queue = getObjectEventQueue();
    static const base::objectbase::ClassFunction* const function = findFunction("syncTeamChange");
    if (queue == nullptr || function == nullptr)
        return;
    base::streambase::ObjectOutputStream* arguments = queue->beginFunctionCall();
    if (arguments == nullptr)
        return;
    qz::util::SerializableArgument<std::uint32_t>::write(*arguments, playerIndex);
    qz::util::SerializableArgument<std::uint32_t>::write(*arguments, teamId);
    base::eventbase::CallOptions options;
    options.peerMask = ALL_PEERS;
    queue->sendFunctionCall(options, this, function);
}

bool DeprecatedAbstractGameModeComponent::acceptsSyncedCall(const base::objectbase::FunctionInfo& info) const
{
    if (!info.flag)
        return false;
    // The flag alone would let any peer rewrite stats and teams: the sender, stamped by this
    // side from the connection, must be the server or the instance's master.
    if (info.sender == SERVER_PEER)
        return true;
    const base::IInstanceNetSyncer* syncer = m_netsyncComponent;
    if (syncer == nullptr && hasFinalOwner())
        syncer = getFinalOwner()->getNetSyncer();
    return syncer != nullptr && info.sender == static_cast<std::int32_t>(syncer->getMaster());
}

void DeprecatedAbstractGameModeComponent::syncPlayerStats(std::uint32_t playerIndex, std::int32_t kills,
                                                          std::int32_t deaths, std::int32_t teamKills,
                                                          const base::objectbase::FunctionInfo& info)
{
    if (!acceptsSyncedCall(info))
        return;
    const std::int32_t location = findPlayer(playerIndex);
    if (location == PLAYER_NOT_FOUND || teamOf(location) >= m_teams.size() ||
        slotOf(location) >= m_teams[teamOf(location)].size())
        return;
    PlayerStats* record = m_teams[teamOf(location)][slotOf(location)];
    record->kills = kills;
    record->deaths = deaths;
    record->teamKills = teamKills;
}

void DeprecatedAbstractGameModeComponent::syncTeamChange(std::uint32_t playerIndex, std::uint32_t teamId,
                                                         const base::objectbase::FunctionInfo& info)
{
    if (!acceptsSyncedCall(info))
        return;
    const std::int32_t location = findPlayer(playerIndex);
    if (location == PLAYER_NOT_FOUND)
        return;
    const std::uint32_t from = teamOf(location);
    if (teamId == from || from >= m_teams.size() || teamId >= m_teams.size())
        return;
    Team& oldTeam = m_teams[from];
    PlayerStats* record = oldTeam[slotOf(location)];
    m_teams[teamId].push_back(record);
    oldTeam.erase(oldTeam.begin() + slotOf(location));
}

} // namespace qz::engine::component
