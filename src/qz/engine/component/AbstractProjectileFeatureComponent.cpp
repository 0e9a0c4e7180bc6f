#include "qz/engine/component/AbstractProjectileFeatureComponent.h"

#include "qz/engine/component/ComponentInterface.h"

namespace qz::engine::component {

QZ_COMPONENT_INTERFACE(AbstractProjectileFeatureComponent, "APRF",
                       "Remove_AllowMultipleInstances|EditorAbstract|EditorHint_Icon_ProjectileFeatureComponent") {}

} // namespace qz::engine::component
