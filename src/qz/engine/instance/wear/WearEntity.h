#pragma once

#include "qz/engine/instance/Entity.h"

namespace qz::engine::instance::wear {

/// Something a character wears.
class WearEntity : public Entity
{
    QZ_OBJECT(WearEntity, Entity)

public:
    using Entity::Entity;
};

} // namespace qz::engine::instance::wear
