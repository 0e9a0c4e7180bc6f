#include "qz/engine/component/AbstractParticleCollisionComponent.h"

#include "qz/engine/component/ComponentInterface.h"

namespace qz::engine::component {

QZ_COMPONENT_INTERFACE_OF_KIND(AbstractParticleCollisionComponent, "APCc", 3, "") {}

} // namespace qz::engine::component
