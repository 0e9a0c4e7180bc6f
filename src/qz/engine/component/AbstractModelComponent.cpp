#include "qz/engine/component/AbstractModelComponent.h"

#include "qz/engine/base/objectbase/ClassRegistrar.h"

namespace qz::engine::component {

QZ_REFLECT(AbstractModelComponent, "AMdC", 3, "engine.component",
           "Remove_AllowMultipleInstances|EditorAbstract|EditorHint_Icon_ModelComponent")
{
}

} // namespace qz::engine::component
