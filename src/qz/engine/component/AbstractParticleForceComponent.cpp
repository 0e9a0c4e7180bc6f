#include "qz/engine/component/AbstractParticleForceComponent.h"

#include "qz/engine/component/ComponentInterface.h"

namespace qz::engine::component {

QZ_COMPONENT_INTERFACE_OF_KIND(AbstractParticleForceComponent, "APFc", 3, "") {}

} // namespace qz::engine::component
