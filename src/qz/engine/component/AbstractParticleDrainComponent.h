#pragma once

#include "qz/engine/component/AbstractParticleComponent.h"

namespace qz::engine::component {

/// The interface of particle components that remove particles.
class AbstractParticleDrainComponent : public AbstractParticleComponent
{
    QZ_OBJECT(AbstractParticleDrainComponent, AbstractParticleComponent)

public:
    using AbstractParticleComponent::AbstractParticleComponent;
};

} // namespace qz::engine::component
