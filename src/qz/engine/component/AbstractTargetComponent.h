#pragma once

#include "qz/engine/component/AbstractGameplayComponent.h"

namespace qz::engine::component {

/// The marker base of components that make their instance a target; code that needs an
/// instance's target asks it for a component of this class.
class AbstractTargetComponent : public AbstractGameplayComponent
{
    QZ_OBJECT(AbstractTargetComponent, AbstractGameplayComponent)

public:
    using AbstractGameplayComponent::AbstractGameplayComponent;
};

} // namespace qz::engine::component
