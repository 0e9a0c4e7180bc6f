#pragma once

#include "qz/engine/instance/Entity.h"

namespace qz::engine::instance::area {

/// An entity that stands for an area of the world.
class AreaEntity : public Entity
{
    QZ_OBJECT(AreaEntity, Entity)

public:
    using Entity::Entity;
};

} // namespace qz::engine::instance::area
