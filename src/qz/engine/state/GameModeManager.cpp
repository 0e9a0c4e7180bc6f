#include "qz/engine/state/GameModeManager.h"

#include "qz/engine/base/ComponentBase.h"
#include "qz/engine/base/InstanceManager.h"
#include "qz/engine/state/AbstractGameMode.h"

namespace qz::engine::state {

GameModeManager::GameModeManager(base::EnvTable& stateTable) : m_holder(this, &stateTable)
{
    base::registerEnvPointer<Holder>(stateTable, &m_holder, false);
}

GameModeManager::~GameModeManager()
{
    base::EnvTable& table = *m_holder.getTable();
    const std::uint32_t slot = base::getEnvSlot<Holder>();
    if (base::hasEnvSlot(table, slot) && table.slots[slot] == &m_holder)
        base::registerEnvPointerAtSlot(table, slot, nullptr, false);
}

GameModeManager* GameModeManager::find(const base::EnvTable* table)
{
    if (table == nullptr || !base::hasEnvPointer<Holder>(*table))
        return nullptr;
    return base::getEnvPointer<Holder>(*table)->getManager();
}

AbstractGameMode* GameModeManager::resolveCurrentGameMode(const base::InstanceManager* instances) const
{
    if (instances == nullptr || m_currentGameMode == base::handle::UH_NONE)
        return nullptr;
    return dynamic_cast<AbstractGameMode*>(instances->getInstanceByUH(m_currentGameMode));
}

void GameModeManager::spawnComponentAdded(base::ComponentBase* component)
{
    if (component == nullptr)
        return;
    const std::uint32_t count = m_spawnComponents.size();
    if (count + 1 >= m_spawnComponents.capacity())
        m_spawnComponents.reserve(count == 0 ? 8u : count * 2u);
    if (!m_spawnComponents.pushBack(component->getUnifiedHandle()))
        return;
    if (AbstractGameMode* mode = resolveCurrentGameMode(component->getInstanceManager()))
        mode->spawnComponentAdded(component);
}

void GameModeManager::spawnComponentRemoved(base::ComponentBase* component)
{
    if (component == nullptr)
        return;
    const base::handle::UH handle = component->getUnifiedHandle();
    for (std::uint32_t i = 0; i < m_spawnComponents.size(); ++i)
    {
        if (m_spawnComponents[i] == handle)
        {
            m_spawnComponents[i] = m_spawnComponents[m_spawnComponents.size() - 1];
            m_spawnComponents.popBack();
            break;
        }
    }
    if (AbstractGameMode* mode = resolveCurrentGameMode(component->getInstanceManager()))
        mode->spawnComponentRemoved(component);
}

} // namespace qz::engine::state
