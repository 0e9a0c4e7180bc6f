#pragma once

#include "qz/engine/instance/Entity.h"

namespace qz::engine::instance::gameplay {

/// An entity of game logic without a body of its own.
class GameplayEntity : public Entity
{
    QZ_OBJECT(GameplayEntity, Entity)

public:
    using Entity::Entity;

    QZ_ENTITY_KIND_GUARD
};

} // namespace qz::engine::instance::gameplay
