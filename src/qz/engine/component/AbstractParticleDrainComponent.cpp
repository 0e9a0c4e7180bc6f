#include "qz/engine/component/AbstractParticleDrainComponent.h"

#include "qz/engine/component/ComponentInterface.h"

namespace qz::engine::component {

QZ_COMPONENT_INTERFACE_OF_KIND(AbstractParticleDrainComponent, "APDc", 3, "") {}

} // namespace qz::engine::component
