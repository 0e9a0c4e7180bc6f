#pragma once

#include "qz/engine/instance/light/LightEntity.h"

namespace qz::engine::instance::light {

/// The light entity of a point light; its static type carries a "PointLightComponent".
class PointLightEntity : public LightEntity
{
    QZ_OBJECT(PointLightEntity, LightEntity)

public:
    using LightEntity::LightEntity;
};

} // namespace qz::engine::instance::light
