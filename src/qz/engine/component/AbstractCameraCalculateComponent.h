#pragma once

#include "qz/engine/component/AbstractGameplayComponent.h"

namespace qz::engine::component {

/// The interface of the gameplay components that compute where the camera looks.
class AbstractCameraCalculateComponent : public AbstractGameplayComponent
{
    QZ_OBJECT(AbstractCameraCalculateComponent, AbstractGameplayComponent)

public:
    using AbstractGameplayComponent::AbstractGameplayComponent;
};

} // namespace qz::engine::component
