#pragma once

#include "qz/engine/instance/Entity.h"

namespace qz::engine::instance::mesh {

/// An entity that is a static mesh.
class MeshEntity : public Entity
{
    QZ_OBJECT(MeshEntity, Entity)

public:
    using Entity::Entity;
};

} // namespace qz::engine::instance::mesh
