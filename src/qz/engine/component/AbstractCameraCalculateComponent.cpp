#include "qz/engine/component/AbstractCameraCalculateComponent.h"

#include "qz/engine/component/ComponentInterface.h"

namespace qz::engine::component {

QZ_COMPONENT_INTERFACE(AbstractCameraCalculateComponent, "ACcC",
                       "Remove_AllowMultipleInstances|EditorAbstract|EditorHint_Icon_CameraComponent") {}

} // namespace qz::engine::component
