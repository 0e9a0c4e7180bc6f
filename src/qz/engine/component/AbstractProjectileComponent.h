#pragma once

#include "qz/engine/base/ComponentBase.h"

namespace qz::engine::component {

/// The interface of projectiles.
class AbstractProjectileComponent : public qz::engine::base::ComponentBase
{
    QZ_OBJECT(AbstractProjectileComponent, qz::engine::base::ComponentBase)

public:
    using ComponentBase::ComponentBase;
};

} // namespace qz::engine::component
