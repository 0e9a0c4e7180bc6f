#pragma once

#include "qz/engine/instance/Entity.h"

namespace qz::engine::instance::legacy {

/// An object entity of the older unit form.
class LegacyUnitEntity : public Entity
{
    QZ_OBJECT(LegacyUnitEntity, Entity)

public:
    using Entity::Entity;

    QZ_ENTITY_KIND_GUARD
};

} // namespace qz::engine::instance::legacy
