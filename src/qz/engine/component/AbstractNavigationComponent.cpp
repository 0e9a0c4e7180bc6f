#include "qz/engine/component/AbstractNavigationComponent.h"

#include "qz/engine/component/ComponentInterface.h"

namespace qz::engine::component {

QZ_COMPONENT_INTERFACE(AbstractNavigationComponent, "ANGC", "EditorHint_Icon_Implementation") {}

} // namespace qz::engine::component
