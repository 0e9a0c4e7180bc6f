#pragma once

#include "qz/engine/component/AbstractParticleComponent.h"

namespace qz::engine::component {

/// The interface of particle components that emit particles.
class AbstractParticleEmitterComponent : public AbstractParticleComponent
{
    QZ_OBJECT(AbstractParticleEmitterComponent, AbstractParticleComponent)

public:
    using AbstractParticleComponent::AbstractParticleComponent;
};

} // namespace qz::engine::component
