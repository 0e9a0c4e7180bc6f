#pragma once

#include "qz/engine/instance/light/LightEntity.h"

namespace qz::engine::instance::light {

/// The light entity of a spot light; its static type carries a "SpotLightComponent".
class SpotLightEntity : public LightEntity
{
    QZ_OBJECT(SpotLightEntity, LightEntity)

public:
    using LightEntity::LightEntity;
};

} // namespace qz::engine::instance::light
