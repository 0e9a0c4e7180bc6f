#include "qz/engine/component/AbstractParticleRenderComponent.h"

#include "qz/engine/component/ComponentInterface.h"

namespace qz::engine::component {

QZ_COMPONENT_INTERFACE_OF_KIND(AbstractParticleRenderComponent, "APRc", 2, "") {}

} // namespace qz::engine::component
