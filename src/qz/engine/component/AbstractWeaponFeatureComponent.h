#pragma once

#include "qz/engine/base/ComponentBase.h"

namespace qz::engine::component {

/// The marker base of optional features attached to a weapon's instance.
class AbstractWeaponFeatureComponent : public qz::engine::base::ComponentBase
{
    QZ_OBJECT(AbstractWeaponFeatureComponent, qz::engine::base::ComponentBase)

public:
    using ComponentBase::ComponentBase;
};

} // namespace qz::engine::component
