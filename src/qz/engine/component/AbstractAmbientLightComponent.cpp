#include "qz/engine/component/AbstractAmbientLightComponent.h"

#include "qz/engine/component/ComponentInterface.h"

namespace qz::engine::component {

QZ_COMPONENT_INTERFACE(AbstractAmbientLightComponent, "AALC",
                       "Remove_AllowMultipleInstances|EditorAbstract|EditorHint_Icon_AmbientlightComponent") {}

} // namespace qz::engine::component
