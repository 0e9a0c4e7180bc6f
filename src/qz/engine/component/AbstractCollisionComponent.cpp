#include "qz/engine/component/AbstractCollisionComponent.h"

#include "qz/engine/base/objectbase/PropertyRegistration.h"
#include "qz/engine/component/ComponentInterface.h"
#include "qz/engine/component/InterfacePropertyWriter.h"

namespace qz::engine::component {

void AbstractCollisionComponent::setEnabledImpl(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    if ((getStateFlags() & STATE_STARTED) != 0)
        onEnabledChanged();
}

void AbstractCollisionComponent::setEnabled(bool enabled)
{
    static std::int32_t cache = -1;
    writeThroughInterfaceProperty(getStaticObjectClass(), *this, "Enabled", cache, enabled);
}

QZ_COMPONENT_INTERFACE(AbstractCollisionComponent, "AClC",
                       "Remove_AllowMultipleInstances|EditorAbstract|EditorHint_Icon_CollisionComponent")
{
    using C = AbstractCollisionComponent;
    r.property("Enabled", &C::isEnabled, &C::setEnabledImpl, true);
}

} // namespace qz::engine::component
