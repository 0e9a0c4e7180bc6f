#include "qz/engine/component/AbstractParticleApplierComponent.h"

#include "qz/engine/component/ComponentInterface.h"

namespace qz::engine::component {

QZ_COMPONENT_INTERFACE_OF_KIND(AbstractParticleApplierComponent, "APAC", 2, "") {}

} // namespace qz::engine::component
