#pragma once

#include "qz/engine/component/AbstractParticleComponent.h"

namespace qz::engine::component {

/// The interface of particle components that apply forces to particles.
class AbstractParticleForceComponent : public AbstractParticleComponent
{
    QZ_OBJECT(AbstractParticleForceComponent, AbstractParticleComponent)

public:
    using AbstractParticleComponent::AbstractParticleComponent;
};

} // namespace qz::engine::component
