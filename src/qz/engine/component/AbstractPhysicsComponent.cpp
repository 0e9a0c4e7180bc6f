#include "qz/engine/component/AbstractPhysicsComponent.h"

#include "qz/engine/component/ComponentInterface.h"

namespace qz::engine::component {

QZ_COMPONENT_INTERFACE(AbstractPhysicsComponent, "APhC",
                       "Remove_AllowMultipleInstances|EditorAbstract|EditorHint_Icon_PhysicsComponent") {}

} // namespace qz::engine::component
