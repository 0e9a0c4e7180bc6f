#include "qz/engine/component/AbstractConnectToPathComponent.h"

#include "qz/engine/base/objectbase/PropertyRegistration.h"
#include "qz/engine/component/ComponentInterface.h"

namespace qz::engine::component {

QZ_COMPONENT_INTERFACE(AbstractConnectToPathComponent, "ACTP", "EditorAbstract|EditorHint_Icon_Implementation")
{
    using C = AbstractConnectToPathComponent;
    const char* const scene = "ExcludeFromType";
    const char* const instances = "ExcludeFromType|EditorHint_Type_Instance";
    r.property("Enabled", &C::isEnabled, &C::setEnabledImpl, true, scene);
    r.property("ForceGravityOff", &C::isForceGravityOff, &C::setForceGravityOffImpl, false, scene);
    r.property("Loop", &C::isLoop, &C::setLoopImpl, true, scene);
    r.property("ReverseBack", &C::isReverseBack, &C::setReverseBackImpl, true, scene);
    r.property("Acceleration", &C::getAcceleration, &C::setAccelerationImpl, 1.0f, scene);
    r.property("MaxVelocity", &C::getMaxVelocity, &C::setMaxVelocityImpl, 5.0f, scene);
    r.property("UseLinearPath", &C::isUseLinearPath, &C::setUseLinearPathImpl, false, scene);
    r.property("UseVelocityDrive", &C::isUseVelocityDrive, &C::setUseVelocityDriveImpl, false, scene);
    r.property("NodeRadius", &C::getNodeRadius, &C::setNodeRadiusImpl, 5.0f, scene);
    r.property("ConnectedObjectsArray", &C::getConnectedObjectsArray, &C::setConnectedObjectsArrayImpl,
               C::UHPropertyArray(), instances);
    r.property("PathPointsArray", &C::getPathPointsArray, &C::setPathPointsArrayImpl, C::UHPropertyArray(),
               instances);
}

} // namespace qz::engine::component
