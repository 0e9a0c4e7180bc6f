#include "qz/engine/component/AbstractGameSavePointComponent.h"

#include "qz/engine/base/objectbase/PropertyRegistration.h"
#include "qz/engine/component/ComponentInterface.h"

namespace qz::engine::component {

QZ_COMPONENT_INTERFACE(AbstractGameSavePointComponent, "AGSP",
                       "Remove_AllowMultipleInstances|EditorAbstract|EditorHint_Icon_GameSavePointComponent")
{
    using C = AbstractGameSavePointComponent;
    r.property("Enabled", &C::isEnabled, &C::setEnabled, true, "ExcludeFromType");
}

} // namespace qz::engine::component
