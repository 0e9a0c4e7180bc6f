#pragma once

#include "qz/engine/component/AbstractParticleComponent.h"

namespace qz::engine::component {

/// The interface of particle components that draw particles.
class AbstractParticleRenderComponent : public AbstractParticleComponent
{
    QZ_OBJECT(AbstractParticleRenderComponent, AbstractParticleComponent)

public:
    using AbstractParticleComponent::AbstractParticleComponent;
};

} // namespace qz::engine::component
