#include "qz/engine/component/AbstractProjectileComponent.h"

#include "qz/engine/component/ComponentInterface.h"

namespace qz::engine::component {

QZ_COMPONENT_INTERFACE(AbstractProjectileComponent, "APJC",
                       "Remove_AllowMultipleInstances|EditorAbstract|EditorHint_Icon_ProjectileComponent") {}

} // namespace qz::engine::component
