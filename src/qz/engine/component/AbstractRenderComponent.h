#pragma once

#include "qz/engine/base/ComponentBase.h"

namespace qz::engine::component {

/// The interface of components that draw their instance (models, sprites).
class AbstractRenderComponent : public qz::engine::base::ComponentBase
{
    QZ_OBJECT(AbstractRenderComponent, qz::engine::base::ComponentBase)

public:
    using ComponentBase::ComponentBase;

    /// Shows or hides what the component draws.
    virtual void setVisible(bool visible) = 0;
    /// Whether the component is shown now.
    virtual bool isVisible() const = 0;
};

} // namespace qz::engine::component
