#pragma once

#include "qz/container/TinyVector.h"
#include "qz/engine/base/EnvHolder.h"
#include "qz/engine/base/handle/UH.h"

namespace qz::engine::base {
class ComponentBase;
class InstanceManager;
} // namespace qz::engine::base

namespace qz::engine::state {

class AbstractGameMode;

/// The state's game-mode manager, as far as spawn points need it: the handles of the spawn
/// components that run and the handle of the current game mode, which is resolved at every
/// use so that a gone mode is simply not told. It makes itself known in the state's
/// environment table for its life.
class GameModeManager
{
public:
    /// Registers itself in stateTable (which must outlive it).
    explicit GameModeManager(qz::engine::base::EnvTable& stateTable);
    ~GameModeManager();
    GameModeManager(const GameModeManager&) = delete;
    GameModeManager& operator=(const GameModeManager&) = delete;

    /// The manager registered in table, or null.
    static GameModeManager* find(const qz::engine::base::EnvTable* table);

    /// Lists the component's handle and tells the current game mode.
    void spawnComponentAdded(qz::engine::base::ComponentBase* component);
    /// Unlists the component's handle (the last entry takes its place; nothing when it is not
    /// listed) and tells the current game mode all the same.
    void spawnComponentRemoved(qz::engine::base::ComponentBase* component);

    void setCurrentGameModeUH(qz::engine::base::handle::UH mode) { m_currentGameMode = mode; }
    qz::engine::base::handle::UH getCurrentGameModeUH() const { return m_currentGameMode; }
    /// The current game mode as instances resolves it, or null when it is gone or no mode.
    AbstractGameMode* resolveCurrentGameMode(const qz::engine::base::InstanceManager* instances) const;
    const qz::container::TinyVector<qz::engine::base::handle::UH>& getSpawnComponents() const
    {
        return m_spawnComponents;
    }

private:
    /// The manager's place in the environment table.
    class Holder : public qz::engine::base::EnvHolderBase
    {
    public:
        Holder(GameModeManager* manager, qz::engine::base::EnvTable* table) : EnvHolderBase(manager, table) {}
        GameModeManager* getManager() const { return static_cast<GameModeManager*>(m_env); }
    };

    Holder m_holder;
    qz::container::TinyVector<qz::engine::base::handle::UH> m_spawnComponents;
    qz::engine::base::handle::UH m_currentGameMode = qz::engine::base::handle::UH_NONE;
};

} // namespace qz::engine::state
