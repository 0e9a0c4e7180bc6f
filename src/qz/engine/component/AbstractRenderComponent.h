#pragma once

#include "qz/engine/base/InstanceBase.h"

namespace qz::engine::component {

/// The interface of components that draw their instance (models, sprites).
class AbstractRenderComponent : public qz::engine::base::InstanceBase
{
    QZ_OBJECT(AbstractRenderComponent, qz::engine::base::InstanceBase)

public:
    using InstanceBase::InstanceBase;

    /// Whether the component is shown now.
    virtual bool isVisible() const = 0;
};

} // namespace qz::engine::component
