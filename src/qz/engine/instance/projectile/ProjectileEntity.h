#pragma once

#include "qz/engine/instance/Entity.h"

namespace qz::engine::instance::projectile {

/// A flying projectile.
class ProjectileEntity : public Entity
{
    QZ_OBJECT(ProjectileEntity, Entity)

public:
    using Entity::Entity;
};

} // namespace qz::engine::instance::projectile
