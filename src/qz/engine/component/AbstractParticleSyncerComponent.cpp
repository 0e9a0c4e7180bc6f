#include "qz/engine/component/AbstractParticleSyncerComponent.h"

#include "qz/engine/component/ComponentInterface.h"

namespace qz::engine::component {

QZ_COMPONENT_INTERFACE_OF_KIND(AbstractParticleSyncerComponent, "APSs", 2, "") {}

} // namespace qz::engine::component
