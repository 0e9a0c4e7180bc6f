#pragma once

#include "qz/engine/base/ComponentBase.h"

namespace qz::engine::component {

/// The interface of components that change how a whole scene is drawn (fog, glow, sway).
class AbstractSceneComponent : public qz::engine::base::ComponentBase
{
    QZ_OBJECT(AbstractSceneComponent, qz::engine::base::ComponentBase)

public:
    using ComponentBase::ComponentBase;
};

} // namespace qz::engine::component
