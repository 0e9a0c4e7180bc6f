#include "qz/engine/component/AbstractRenderComponent.h"

#include "qz/engine/base/objectbase/ClassRegistrar.h"

namespace qz::engine::component {

QZ_REFLECT(AbstractRenderComponent, "AReC", 3, "engine.component", "EditorAbstract")
{
}

} // namespace qz::engine::component
