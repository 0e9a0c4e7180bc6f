#pragma once

#include "qz/engine/instance/Entity.h"

namespace qz::engine::instance::prefab {

/// The root of a placed prefab.
class PrefabEntity : public Entity
{
    QZ_OBJECT(PrefabEntity, Entity)

public:
    using Entity::Entity;

    QZ_ENTITY_KIND_GUARD
};

} // namespace qz::engine::instance::prefab
