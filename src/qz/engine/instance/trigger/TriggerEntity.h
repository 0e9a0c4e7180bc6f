#pragma once

#include "qz/engine/instance/Entity.h"

namespace qz::engine::instance::trigger {

/// An entity that triggers others.
class TriggerEntity : public Entity
{
    QZ_OBJECT(TriggerEntity, Entity)

public:
    using Entity::Entity;

    QZ_ENTITY_KIND_GUARD
};

} // namespace qz::engine::instance::trigger
