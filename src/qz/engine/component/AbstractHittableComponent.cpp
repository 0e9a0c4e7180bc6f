#include "qz/engine/component/AbstractHittableComponent.h"

#include "qz/engine/component/ComponentInterface.h"

namespace qz::engine::component {

QZ_COMPONENT_INTERFACE(AbstractHittableComponent, "AhiC",
                       "Remove_AllowMultipleInstances|EditorAbstract|EditorHint_Icon_GameplayComponent") {}

} // namespace qz::engine::component
