#pragma once

#include "qz/engine/base/filter/IObjectFilter.h"

namespace qz::engine::instance::filter {

/// Admits an instance whose first physics component is not dynamic (static or kinematic);
/// an instance without one, and anything that is no instance, is refused.
class InstanceHasStaticPhysicsComponentFilter : public qz::engine::base::filter::IObjectFilter
{
public:
    bool doesFilterAllow(qz::engine::base::objectbase::IObject* object) const override;

    /// The one shared filter; it holds nothing, so walks on any thread may use it.
    static InstanceHasStaticPhysicsComponentFilter& getShared();
};

} // namespace qz::engine::instance::filter
