#include "qz/engine/instance/filter/InstanceHasStaticPhysicsComponentFilter.h"

#include "qz/engine/component/AbstractPhysicsComponent.h"
#include "qz/engine/instance/filter/InstanceHasDynamicPhysicsComponentFilter.h"

namespace qz::engine::instance::filter {

bool InstanceHasStaticPhysicsComponentFilter::doesFilterAllow(qz::engine::base::objectbase::IObject* object) const
{
    const component::AbstractPhysicsComponent* physics =
        InstanceHasDynamicPhysicsComponentFilter::findFirstPhysicsComponent(object);
    return physics != nullptr && !physics->isDynamic();
}

InstanceHasStaticPhysicsComponentFilter& InstanceHasStaticPhysicsComponentFilter::getShared()
{
    static InstanceHasStaticPhysicsComponentFilter shared;
    return shared;
}

} // namespace qz::engine::instance::filter
