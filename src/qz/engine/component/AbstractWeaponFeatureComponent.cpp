#include "qz/engine/component/AbstractWeaponFeatureComponent.h"

#include "qz/engine/component/ComponentInterface.h"

namespace qz::engine::component {

QZ_COMPONENT_INTERFACE(AbstractWeaponFeatureComponent, "AWRF",
                       "Remove_AllowMultipleInstances|EditorAbstract|EditorHint_Icon_WeaponFeatureComponent")
{
}

} // namespace qz::engine::component
