#include "qz/engine/component/AbstractAnimationComponent.h"

#include "qz/engine/component/ComponentInterface.h"

namespace qz::engine::component {

QZ_COMPONENT_INTERFACE(AbstractAnimationComponent, "AAnC",
                       "Remove_AllowMultipleInstances|EditorAbstract|EditorHint_Icon_AnimationComponent") {}

} // namespace qz::engine::component
