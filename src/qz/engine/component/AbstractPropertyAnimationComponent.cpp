#include "qz/engine/component/AbstractPropertyAnimationComponent.h"

#include "qz/engine/component/ComponentInterface.h"

namespace qz::engine::component {

QZ_COMPONENT_INTERFACE(AbstractPropertyAnimationComponent, "APrA",
                       "EditorAbstract|EditorHint_Icon_PropertyAnimationComponent") {}

} // namespace qz::engine::component
