#include "qz/engine/component/AbstractSpawnComponent.h"

#include "qz/engine/component/ComponentInterface.h"
#include "qz/engine/state/GameModeManager.h"

namespace qz::engine::component {

QZ_COMPONENT_INTERFACE(AbstractSpawnComponent, "ASpa", "EditorAbstract|EditorHint_Icon_SpawnComponent") {}

bool AbstractSpawnComponent::start()
{
    if (!ComponentBase::start())
        return false;
    if (state::GameModeManager* manager = state::GameModeManager::find(getEnvironment()))
        manager->spawnComponentAdded(this);
    return true;
}

void AbstractSpawnComponent::stop()
{
    if (state::GameModeManager* manager = state::GameModeManager::find(getEnvironment()))
        manager->spawnComponentRemoved(this);
    ComponentBase::stop();
}

} // namespace qz::engine::component
