#include "qz/engine/component/AbstractCameraComponent.h"

#include "qz/engine/component/ComponentInterface.h"

namespace qz::engine::component {

QZ_COMPONENT_INTERFACE(AbstractCameraComponent, "ACaC",
                       "Remove_AllowMultipleInstances|EditorAbstract|EditorHint_Icon_CameraComponent") {}

} // namespace qz::engine::component
