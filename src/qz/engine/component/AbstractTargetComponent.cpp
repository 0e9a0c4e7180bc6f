#include "qz/engine/component/AbstractTargetComponent.h"

#include "qz/engine/component/ComponentInterface.h"

namespace qz::engine::component {

QZ_COMPONENT_INTERFACE(AbstractTargetComponent, "ATcC",
                       "Remove_AllowMultipleInstances|EditorAbstract|EditorHint_Icon_GameplayComponent")
{
}

} // namespace qz::engine::component
