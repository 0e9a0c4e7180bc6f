#pragma once

#include "qz/engine/base/ComponentBase.h"

namespace qz::engine::component {

/// The common base of the game's gameplay components (health, damage, weapons, items,
/// triggers, AI support and the like), so that they can be listed and filtered as one
/// family. Adds nothing to ComponentBase but its class.
class AbstractGameplayComponent : public qz::engine::base::ComponentBase
{
    QZ_OBJECT(AbstractGameplayComponent, qz::engine::base::ComponentBase)

public:
    using ComponentBase::ComponentBase;
};

} // namespace qz::engine::component
