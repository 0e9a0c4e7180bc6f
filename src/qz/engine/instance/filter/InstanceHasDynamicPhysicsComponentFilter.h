#pragma once

#include "qz/engine/base/filter/IObjectFilter.h"

namespace qz::engine::component {
class AbstractPhysicsComponent;
}

namespace qz::engine::instance::filter {

/// Admits an instance whose first physics component is dynamic; an instance without one,
/// and anything that is no instance, is refused.
class InstanceHasDynamicPhysicsComponentFilter : public qz::engine::base::filter::IObjectFilter
{
public:
    bool doesFilterAllow(qz::engine::base::objectbase::IObject* object) const override;

    /// The first physics component of object, in component order; null when object is no
    /// instance or has none.
    static const component::AbstractPhysicsComponent* findFirstPhysicsComponent(
        qz::engine::base::objectbase::IObject* object);

    /// The one shared filter; it holds nothing, so walks on any thread may use it.
    static InstanceHasDynamicPhysicsComponentFilter& getShared();
};

} // namespace qz::engine::instance::filter
