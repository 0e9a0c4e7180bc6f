#include "qz/engine/component/AbstractSwitchEntityComponent.h"

#include "qz/engine/component/ComponentInterface.h"

namespace qz::engine::component {

QZ_COMPONENT_INTERFACE(AbstractSwitchEntityComponent, "ASEC",
                       "Remove_AllowMultipleInstances|EditorAbstract|EditorHint_Icon_GameplayComponent") {}

} // namespace qz::engine::component
