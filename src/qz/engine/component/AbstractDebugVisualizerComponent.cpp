#include "qz/engine/component/AbstractDebugVisualizerComponent.h"

#include "qz/engine/component/ComponentInterface.h"

namespace qz::engine::component {

QZ_COMPONENT_INTERFACE(AbstractDebugVisualizerComponent, "ADvC",
                       "EditorAbstract|EditorHint_Icon_DebugVisualizerComponent") {}

} // namespace qz::engine::component
