#pragma once

#include "qz/engine/component/AbstractParticleComponent.h"

namespace qz::engine::component {

/// The interface of particle components that follow a fluid with particles.
class AbstractParticleSyncerComponent : public AbstractParticleComponent
{
    QZ_OBJECT(AbstractParticleSyncerComponent, AbstractParticleComponent)

public:
    using AbstractParticleComponent::AbstractParticleComponent;
};

} // namespace qz::engine::component
