#pragma once

#include "qz/engine/base/ComponentBase.h"

namespace qz::engine::component {

/// The interface of the points of a path.
class AbstractPathPointComponent : public qz::engine::base::ComponentBase
{
    QZ_OBJECT(AbstractPathPointComponent, qz::engine::base::ComponentBase)

public:
    using ComponentBase::ComponentBase;
};

} // namespace qz::engine::component
