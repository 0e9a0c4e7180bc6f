#pragma once

#include "qz/engine/instance/Entity.h"

namespace qz::engine::instance::object {

/// A movable object of the world.
class ObjectEntity : public Entity
{
    QZ_OBJECT(ObjectEntity, Entity)

public:
    using Entity::Entity;

    QZ_ENTITY_KIND_GUARD
};

} // namespace qz::engine::instance::object
