#include "qz/engine/component/AbstractDebugVisualizerComponent.h"

#include "qz/engine/base/objectbase/ClassRegistrar.h"

namespace qz::engine::component {

QZ_REFLECT(AbstractDebugVisualizerComponent, "ADvC", 3, "engine.component", "EditorAbstract")
{
}

} // namespace qz::engine::component
