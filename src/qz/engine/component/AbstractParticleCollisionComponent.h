#pragma once

#include "qz/engine/component/AbstractParticleComponent.h"

namespace qz::engine::component {

/// The interface of particle components that collide particles.
class AbstractParticleCollisionComponent : public AbstractParticleComponent
{
    QZ_OBJECT(AbstractParticleCollisionComponent, AbstractParticleComponent)

public:
    using AbstractParticleComponent::AbstractParticleComponent;
};

} // namespace qz::engine::component
