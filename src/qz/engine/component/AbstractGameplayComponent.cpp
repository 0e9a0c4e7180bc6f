#include "qz/engine/component/AbstractGameplayComponent.h"

#include "qz/engine/component/ComponentInterface.h"

namespace qz::engine::component {

QZ_COMPONENT_INTERFACE(AbstractGameplayComponent, "AGaC",
                       "Remove_AllowMultipleInstances|EditorAbstract|EditorHint_Icon_GameplayComponent")
{
    r.getObjectClass().markComponentFamilyBase();
}

} // namespace qz::engine::component
