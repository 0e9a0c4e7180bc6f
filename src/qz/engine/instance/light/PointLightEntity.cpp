#include "qz/engine/instance/light/PointLightEntity.h"

#include "qz/engine/base/EnvPointer.h"
#include "qz/engine/base/objectbase/ClassRegistrar.h"
#include "qz/engine/base/objectbase/ObjectFactory.h"
#include "qz/engine/instance/EntityKindStaticType.h"

namespace qz::engine::instance::light {

QZ_REFLECT(PointLightEntity, "PLig", 3, "engine.instance.light", "EditorHint_Icon_PointlightEntity")
{
}

QZ_FACTORY(PointLightEntity, base::EnvPointer, "qz::engine::base::EnvPointer", 3);

QZ_ENTITY_KIND_STATIC_TYPE_WITH_COMPONENT(PointLightEntity, "PointLightComponent");

} // namespace qz::engine::instance::light
