#include "qz/engine/component/AbstractSceneComponent.h"

#include "qz/engine/component/ComponentInterface.h"

namespace qz::engine::component {

QZ_COMPONENT_INTERFACE(AbstractSceneComponent, "AScC",
                       "Remove_AllowMultipleInstances|EditorAbstract|EditorHint_Icon_SceneComponent") {}

} // namespace qz::engine::component
