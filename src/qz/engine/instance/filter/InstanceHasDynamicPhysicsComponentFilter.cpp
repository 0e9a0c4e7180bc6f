#include "qz/engine/instance/filter/InstanceHasDynamicPhysicsComponentFilter.h"

#include "qz/engine/base/InstanceBase.h"
#include "qz/engine/component/AbstractPhysicsComponent.h"

namespace qz::engine::instance::filter {

const component::AbstractPhysicsComponent* InstanceHasDynamicPhysicsComponentFilter::findFirstPhysicsComponent(
    qz::engine::base::objectbase::IObject* object)
{
    auto* instance = dynamic_cast<qz::engine::base::InstanceBase*>(object);
    if (instance == nullptr)
        return nullptr;
    return static_cast<component::AbstractPhysicsComponent*>(
        instance->findComponentByClass(component::AbstractPhysicsComponent::getStaticObjectClass()));
}

bool InstanceHasDynamicPhysicsComponentFilter::doesFilterAllow(qz::engine::base::objectbase::IObject* object) const
{
    // Only the first body decides, even when a later one is dynamic.
    const component::AbstractPhysicsComponent* physics = findFirstPhysicsComponent(object);
    return physics != nullptr && physics->isDynamic();
}

InstanceHasDynamicPhysicsComponentFilter& InstanceHasDynamicPhysicsComponentFilter::getShared()
{
    static InstanceHasDynamicPhysicsComponentFilter shared;
    return shared;
}

} // namespace qz::engine::instance::filter
