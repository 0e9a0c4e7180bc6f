#include "qz/engine/component/AbstractPathPointComponent.h"

#include "qz/engine/component/ComponentInterface.h"

namespace qz::engine::component {

QZ_COMPONENT_INTERFACE(AbstractPathPointComponent, "APth", "EditorAbstract|EditorHint_Icon_Implementation") {}

} // namespace qz::engine::component
