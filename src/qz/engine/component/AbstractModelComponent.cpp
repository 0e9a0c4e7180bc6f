#include "qz/engine/component/AbstractModelComponent.h"

#include "qz/engine/base/objectbase/PropertyRegistration.h"
#include "qz/engine/component/ComponentInterface.h"

namespace qz::engine::component {

AbstractModelComponent::~AbstractModelComponent()
{
    scaleChangedSignal.removeAllBinds();
}

QZ_COMPONENT_INTERFACE(AbstractModelComponent, "AMdC",
                       "Remove_AllowMultipleInstances|EditorAbstract|EditorHint_Icon_ModelComponent")
{
    using C = AbstractModelComponent;
    r.property("AllowZeroScaleAsInvisibility", &C::getAllowZeroScaleAsInvisibility,
               &C::setAllowZeroScaleAsInvisibilityImpl, false);
    r.property("Model", &C::getModel, &C::setModelImpl, C::UH(),
               "EditorHint_Type_Resource|EditorHint_MustInherit_ModelResource");
    r.property("Scale", &C::getScale, &C::setScaleImpl, C::Vec3(1.0f, 1.0f, 1.0f), "EditorHint_Type_Scale");
    r.property("CollisionEnabled", &C::isCollisionEnabled, &C::setCollisionEnabledImpl, true);
    r.property("VisibilityEnabled", &C::isVisibilityEnabled, &C::setVisibilityEnabledImpl, true);
    r.property("CullingEnabled", &C::isCullingEnabled, &C::setCullingEnabledImpl, true, "Editor_Dev");
    r.property("ForceAnimationUpdate", &C::isForceAnimationUpdate, &C::setForceAnimationUpdateImpl, false,
               "Editor_Dev");
    r.property("VisibleInGame", &C::isVisibleInGame, &C::setVisibleInGameImpl, true);
    r.property("PositionOffset", &C::getPositionOffset, &C::setPositionOffsetImpl, C::Vec3(), "EditorHint_Scale");
    r.property("RotationOffset", &C::getRotationOffset, &C::setRotationOffsetImpl,
               C::Quaternion(0.0f, 0.0f, 0.0f, 1.0f), "NoNetSync");
    r.property("SelfIllumination", &C::getSelfIllumination, &C::setSelfIlluminationImpl, C::Color(), "NoNetSync");
    r.property("SelfIlluminationFactor", &C::getSelfIlluminationFactor, &C::setSelfIlluminationFactorImpl, 1.0f,
               "NoNetSync");
}

} // namespace qz::engine::component
