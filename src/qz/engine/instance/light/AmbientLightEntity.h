#pragma once

#include "qz/engine/instance/light/LightEntity.h"

namespace qz::engine::instance::light {

/// The light entity of an ambient light; its static type carries a "AmbientLightComponent".
class AmbientLightEntity : public LightEntity
{
    QZ_OBJECT(AmbientLightEntity, LightEntity)

public:
    using LightEntity::LightEntity;
};

} // namespace qz::engine::instance::light
