#pragma once

#include "qz/engine/base/ComponentBase.h"

namespace qz::engine::component {

/// The interface of the features a projectile carries (damage, events to its shooter).
class AbstractProjectileFeatureComponent : public qz::engine::base::ComponentBase
{
    QZ_OBJECT(AbstractProjectileFeatureComponent, qz::engine::base::ComponentBase)

public:
    using ComponentBase::ComponentBase;
};

} // namespace qz::engine::component
