#pragma once

#include "qz/engine/base/ComponentBase.h"

namespace qz::engine::component {

/// The interface of components that connect properties of instances.
class AbstractPropertyConnectionComponent : public qz::engine::base::ComponentBase
{
    QZ_OBJECT(AbstractPropertyConnectionComponent, qz::engine::base::ComponentBase)

public:
    using ComponentBase::ComponentBase;
};

} // namespace qz::engine::component
