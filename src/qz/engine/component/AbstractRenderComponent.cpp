#include "qz/engine/component/AbstractRenderComponent.h"

#include "qz/engine/component/ComponentInterface.h"

namespace qz::engine::component {

QZ_COMPONENT_INTERFACE(AbstractRenderComponent, "AReC",
                       "EditorAbstract|EditorHint_Icon_RenderComponent") {}

} // namespace qz::engine::component
