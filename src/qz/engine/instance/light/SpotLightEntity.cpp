#include "qz/engine/instance/light/SpotLightEntity.h"

#include "qz/engine/base/EnvPointer.h"
#include "qz/engine/base/objectbase/ClassRegistrar.h"
#include "qz/engine/base/objectbase/ObjectFactory.h"
#include "qz/engine/instance/EntityKindStaticType.h"

namespace qz::engine::instance::light {

QZ_REFLECT(SpotLightEntity, "SLig", 3, "engine.instance.light", "EditorHint_Icon_SpotlightEntity")
{
}

QZ_FACTORY(SpotLightEntity, base::EnvPointer, "qz::engine::base::EnvPointer", 3);

QZ_ENTITY_KIND_STATIC_TYPE_WITH_COMPONENT(SpotLightEntity, "SpotLightComponent");

} // namespace qz::engine::instance::light
