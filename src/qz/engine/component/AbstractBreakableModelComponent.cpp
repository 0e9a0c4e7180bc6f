#include "qz/engine/component/AbstractBreakableModelComponent.h"

#include "qz/engine/base/objectbase/ObjectManager.h"
#include "qz/engine/base/objectbase/PropertyRegistration.h"
#include "qz/engine/base/resourcebase/ResourceBase.h"
#include "qz/engine/component/ComponentInterface.h"

namespace qz::engine::component {

AbstractBreakableModelComponent::AbstractBreakableModelComponent(qz::engine::base::EnvHolderBase* environment)
    : ComponentBase(environment)
{
    setComponentFlags(getComponentFlags() | BREAKABLE_COMPONENT_FLAG);
}

AbstractBreakableModelComponent::~AbstractBreakableModelComponent()
{
    // Dropping the last handle takes the connection off the resource's signal.
    m_modelResourceConnection = {};
}

bool AbstractBreakableModelComponent::start()
{
    if (!ComponentBase::start())
        return false;
    connectToModelResource();
    return true;
}

void AbstractBreakableModelComponent::setModelResourceImpl(UH resource)
{
    m_modelResourceConnection = {};
    m_modelResource = resource;
    if (resource != UH())
        connectToModelResource();
}

void AbstractBreakableModelComponent::connectToModelResource()
{
    m_modelResourceConnection = {};
    base::objectbase::ObjectManager* manager = getObjectManager();
    if (manager == nullptr || m_modelResource == UH())
        return;
    auto* resource = dynamic_cast<base::resourcebase::ResourceBase*>(manager->getObjectByUH(m_modelResource));
    if (resource == nullptr)
        return;
    m_modelResourceConnection = resource->connectLoaded([this] { onModelResourceLoaded(); });
}

QZ_COMPONENT_INTERFACE(AbstractBreakableModelComponent, "ABMC",
                       "Remove_AllowMultipleInstances|EditorAbstract|EditorHint_Icon_PhysicsComponent")
{
    using C = AbstractBreakableModelComponent;
    // The enums live in the physics interface's script table, made first.
    AbstractPhysicsComponent::registerToLua(r.getState());
    r.enumProperty("CollisionGroup", &C::getCollisionGroup, &C::storeCollisionGroup, static_cast<C::CollisionGroup>(17));
    r.enumProperty("DominanceGroup", &C::getDominanceGroup, &C::storeDominanceGroup, static_cast<C::DominanceGroup>(31));
    r.enumProperty("Containment", &C::getContainment, &C::storeContainment, C::Containment::ContainmentMedium);
    r.property("ModelResource", &C::getModelResource, &C::setModelResourceImpl, C::UH(),
               "EditorHint_Type_Resource|EditorHint_MustInherit_ModelResource");
    r.property("PhysicsMaterial", &C::getPhysicsMaterial, &C::storePhysicsMaterial, C::UH(),
               "EditorHint_Type_Type|EditorHint_MustInherit_PhysicsMaterialType");
    r.property("MultiSpawnable", &C::getMultiSpawnable, &C::storeMultiSpawnable, false);
    r.function("restartEffect", &C::restartEffect);
}

} // namespace qz::engine::component
