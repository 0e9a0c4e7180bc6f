#include "qz/engine/component/AbstractJointComponent.h"

#include "qz/engine/base/objectbase/PropertyRegistration.h"
#include "qz/engine/component/ComponentInterface.h"
#include "qz/engine/component/InterfacePropertyWriter.h"

namespace qz::engine::component {

void AbstractJointComponent::setComponent0(UH component)
{
    static std::int32_t cache = -1;
    writeThroughInterfaceProperty(getStaticObjectClass(), *this, "Component0", cache, component);
}

void AbstractJointComponent::setComponent1(UH component)
{
    static std::int32_t cache = -1;
    writeThroughInterfaceProperty(getStaticObjectClass(), *this, "Component1", cache, component);
}

void AbstractJointComponent::setEnabled(bool enabled)
{
    static std::int32_t cache = -1;
    writeThroughInterfaceProperty(getStaticObjectClass(), *this, "Enabled", cache, enabled);
}

QZ_COMPONENT_INTERFACE(AbstractJointComponent, "AJoC",
                       "Remove_AllowMultipleInstances|EditorAbstract|EditorHint_Icon_JointComponent")
{
    using C = AbstractJointComponent;
    const char* const bodyFlags = "NoDefaultValueInitialization|ExcludeFromType|EditorHint_Type_Instance|"
                                  "EditorHint_MustInherit_PhysicsComponent";
    r.property("Component0", &C::getComponent0, &C::setComponent0Impl, C::UH(), bodyFlags);
    r.property("Component1", &C::getComponent1, &C::setComponent1Impl, C::UH(), bodyFlags);
    r.property("Enabled", &C::isEnabled, &C::setEnabledImpl, true);
}

} // namespace qz::engine::component
