#include "qz/engine/component/AbstractAIHelperComponent.h"

#include "qz/engine/component/ComponentInterface.h"

namespace qz::engine::component {

QZ_COMPONENT_INTERFACE(AbstractAIHelperComponent, "AAHC", "EditorAbstract|EditorHint_Icon_HelperComponent") {}

} // namespace qz::engine::component
