#pragma once

#include "qz/engine/component/AbstractRenderComponent.h"

namespace qz::engine::component {

/// The interface of the component that shows an instance's model. Only what the editor's
/// filters ask of a model is here.
class AbstractModelComponent : public AbstractRenderComponent
{
    QZ_OBJECT(AbstractModelComponent, AbstractRenderComponent)

public:
    using AbstractRenderComponent::AbstractRenderComponent;

    /// Whether the model draws with alpha: a material of the model uses an alpha mode, or
    /// the component forces the alpha pass.
    virtual bool usesAlphaBlending() const = 0;
};

} // namespace qz::engine::component
