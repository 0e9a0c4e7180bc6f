#include "qz/engine/component/AbstractParticleEmitterComponent.h"

#include "qz/engine/component/ComponentInterface.h"

namespace qz::engine::component {

QZ_COMPONENT_INTERFACE_OF_KIND(AbstractParticleEmitterComponent, "APEc", 2, "") {}

} // namespace qz::engine::component
