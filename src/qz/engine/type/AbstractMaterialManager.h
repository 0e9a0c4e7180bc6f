#pragma once

#include "qz/engine/base/handle/UH.h"

namespace qz::engine::type {

/// Where material types announce themselves and where the physics material of a game
/// material is found. The game state makes the one implementation and publishes it in
/// its type environment.
class AbstractMaterialManager
{
public:
    virtual ~AbstractMaterialManager() = default;

    /// Called once the state's start-up scripts have run.
    virtual void initialize() = 0;
    /// Called when the state's GUI is torn down.
    virtual void uninitialize() = 0;
    /// Lists a game material type (once).
    virtual void registerGameMaterialType(base::handle::UH type) = 0;
    /// Lists a physics material type (once).
    virtual void registerPhysicsMaterialType(base::handle::UH type) = 0;
    /// The physics material type of the game material type, or the null handle.
    virtual base::handle::UH findPhysicsMaterialType(base::handle::UH gameMaterialType) const = 0;
};

} // namespace qz::engine::type
