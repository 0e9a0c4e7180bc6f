#include "qz/engine/instance/light/AmbientLightEntity.h"

#include "qz/engine/base/EnvPointer.h"
#include "qz/engine/base/objectbase/ClassRegistrar.h"
#include "qz/engine/base/objectbase/ObjectFactory.h"
#include "qz/engine/instance/EntityKindStaticType.h"

namespace qz::engine::instance::light {

QZ_REFLECT(AmbientLightEntity, "ALig", 3, "engine.instance.light", "EditorHint_Icon_AmbientlightEntity")
{
}

QZ_FACTORY(AmbientLightEntity, base::EnvPointer, "qz::engine::base::EnvPointer", 3);

QZ_ENTITY_KIND_STATIC_TYPE_WITH_COMPONENT(AmbientLightEntity, "AmbientLightComponent");

} // namespace qz::engine::instance::light
