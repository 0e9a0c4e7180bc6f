#pragma once

#include "qz/engine/base/ComponentBase.h"

namespace qz::engine::component {

/// The interface of a spawn point of the game-mode scheme: between its start and its stop it
/// is listed with the state's game-mode manager and known to the current game mode.
class AbstractSpawnComponent : public qz::engine::base::ComponentBase
{
    QZ_OBJECT(AbstractSpawnComponent, qz::engine::base::ComponentBase)

public:
    using ComponentBase::ComponentBase;

    bool start() override;
    void stop() override;

    /// What a concrete spawn point offers the game mode that uses it.
    virtual bool canSpawn() const = 0;
    virtual void spawn() = 0;
};

} // namespace qz::engine::component
