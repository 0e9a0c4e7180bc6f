#include "qz/engine/component/AbstractPhysicsComponent.h"

#include "qz/engine/base/objectbase/ClassRegistrar.h"

namespace qz::engine::component {

QZ_REFLECT(AbstractPhysicsComponent, "APhC", 3, "engine.component", "EditorAbstract")
{
}

} // namespace qz::engine::component
