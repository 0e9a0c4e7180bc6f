#pragma once

#include "qz/engine/base/InstanceBase.h"

namespace qz::engine::base {
class ComponentBase;
}

namespace qz::engine::state {

/// A game mode of the game-mode scheme: told by the state's GameModeManager of every spawn
/// component that starts or stops while it is the current mode.
class AbstractGameMode : public qz::engine::base::InstanceBase
{
public:
    using InstanceBase::InstanceBase;

    virtual void spawnComponentAdded(qz::engine::base::ComponentBase* component) = 0;
    virtual void spawnComponentRemoved(qz::engine::base::ComponentBase* component) = 0;
};

} // namespace qz::engine::state
