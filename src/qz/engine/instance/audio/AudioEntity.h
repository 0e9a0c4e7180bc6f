#pragma once

#include "qz/engine/instance/Entity.h"

namespace qz::engine::instance::audio {

/// An entity that plays sound in the world.
class AudioEntity : public Entity
{
    QZ_OBJECT(AudioEntity, Entity)

public:
    using Entity::Entity;
};

} // namespace qz::engine::instance::audio
