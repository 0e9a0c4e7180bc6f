#pragma once

#include "qz/engine/component/AbstractGameplayComponent.h"

namespace qz::engine::component {

/// The interface of the gameplay component that lets an instance be hit.
class AbstractHittableComponent : public AbstractGameplayComponent
{
    QZ_OBJECT(AbstractHittableComponent, AbstractGameplayComponent)

public:
    using AbstractGameplayComponent::AbstractGameplayComponent;
};

} // namespace qz::engine::component
