#include "qz/engine/component/AbstractInPathComponent.h"

#include "qz/engine/base/objectbase/PropertyRegistration.h"
#include "qz/engine/component/ComponentInterface.h"
#include "qz/engine/component/InterfacePropertyWriter.h"

namespace qz::engine::component {

void AbstractInPathComponent::setEnabled(bool enabled)
{
    static std::int32_t cache = -1;
    writeThroughInterfaceProperty(getStaticObjectClass(), *this, "Enabled", cache, enabled);
}

void AbstractInPathComponent::setGoingToEnd(bool goingToEnd)
{
    static std::int32_t cache = -1;
    writeThroughInterfaceProperty(getStaticObjectClass(), *this, "GoingToEnd", cache, goingToEnd);
}

void AbstractInPathComponent::setInNode(std::int32_t node)
{
    static std::int32_t cache = -1;
    writeThroughInterfaceProperty(getStaticObjectClass(), *this, "InNode", cache, node);
}

QZ_COMPONENT_INTERFACE(AbstractInPathComponent, "AInP", "EditorAbstract|EditorHint_Icon_Implementation")
{
    using C = AbstractInPathComponent;
    r.property("Enabled", &C::isEnabled, &C::setEnabledImpl, true, "ExcludeFromType");
    r.property("GoingToEnd", &C::isGoingToEnd, &C::setGoingToEndImpl, true, "ExcludeFromType");
    r.property("InNode", &C::getInNode, &C::setInNodeImpl, 0, "ExcludeFromType");
}

} // namespace qz::engine::component
