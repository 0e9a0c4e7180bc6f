#include "qz/engine/component/AbstractParticleCustomEmitterShapeComponent.h"

#include "qz/engine/component/ComponentInterface.h"

namespace qz::engine::component {

QZ_COMPONENT_INTERFACE_OF_KIND(AbstractParticleCustomEmitterShapeComponent, "APes", 2, "") {}

} // namespace qz::engine::component
