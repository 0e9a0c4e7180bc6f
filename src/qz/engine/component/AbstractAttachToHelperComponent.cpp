#include "qz/engine/component/AbstractAttachToHelperComponent.h"

#include "qz/engine/base/objectbase/PropertyRegistration.h"
#include "qz/engine/component/ComponentInterface.h"

namespace qz::engine::component {

bool AbstractAttachToHelperComponent::acceptsParentInstance(UH)
{
    return true;
}

void AbstractAttachToHelperComponent::onParentInstanceChanged() {}

void AbstractAttachToHelperComponent::setParentInstanceImpl(UH handle)
{
    if (!acceptsParentInstance(handle))
        return;
    m_parentInstance = handle;
    onParentInstanceChanged();
}

QZ_COMPONENT_INTERFACE(AbstractAttachToHelperComponent, "AthC",
                       "Remove_AllowMultipleInstances|EditorAbstract|EditorHint_Icon_Implementation")
{
    using C = AbstractAttachToHelperComponent;
    r.property("ParentInstance", &C::getParentInstance, &C::setParentInstanceImpl, C::UH());
    r.property("HelperName", &C::getHelperName, &C::storeHelperName, C::DynamicString());
    r.property("BoneName", &C::getBoneName, &C::storeBoneName, C::DynamicString());
    r.property("DisableIfNoParentInstance", &C::getDisableIfNoParentInstance, &C::storeDisableIfNoParentInstance,
               false);
    r.property("RotateAttachedModel", &C::getRotateAttachedModel, &C::storeRotateAttachedModel, true);
    r.property("ScaleAttachedModel", &C::getScaleAttachedModel, &C::storeScaleAttachedModel, true);
    r.property("PhysicsComponentTypeToAddIfNoParentInstance", &C::getPhysicsComponentTypeToAddIfNoParentInstance,
               &C::storePhysicsComponentTypeToAddIfNoParentInstance, C::UH(), "EditorHint_Type_Type");
}

} // namespace qz::engine::component
