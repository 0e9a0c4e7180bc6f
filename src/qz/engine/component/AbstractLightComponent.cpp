#include "qz/engine/component/AbstractLightComponent.h"

#include "qz/engine/base/objectbase/PropertyRegistration.h"
#include "qz/engine/component/ComponentInterface.h"

namespace qz::engine::component {

QZ_COMPONENT_INTERFACE(AbstractLightComponent, "ALiC",
                       "Remove_AllowMultipleInstances|EditorAbstract|EditorHint_Icon_LightComponent")
{
    using C = AbstractLightComponent;
    r.property("Range", &C::getRange, &C::setRangeImpl, 1.0f);
    r.property("Color", &C::getColor, &C::setColorImpl, C::Color(1.0f, 1.0f, 1.0f));
    r.property("Intensity", &C::getIntensity, &C::setIntensityImpl, 1.0f);
    r.property("ColorMultiplier", &C::getColorMultiplier, &C::storeColorMultiplier, C::Color(0.5f, 0.5f, 0.5f));
    r.property("PositionOffset", &C::getPositionOffset, &C::storePositionOffset, C::Vec3());
    r.property("IntensityMultiplier", &C::getIntensityMultiplier, &C::storeIntensityMultiplier, 1.0f);
}

} // namespace qz::engine::component
