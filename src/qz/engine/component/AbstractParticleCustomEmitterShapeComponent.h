#pragma once

#include "qz/engine/component/AbstractParticleComponent.h"

namespace qz::engine::component {

/// The interface of particle components that give an emitter its shape.
class AbstractParticleCustomEmitterShapeComponent : public AbstractParticleComponent
{
    QZ_OBJECT(AbstractParticleCustomEmitterShapeComponent, AbstractParticleComponent)

public:
    using AbstractParticleComponent::AbstractParticleComponent;
};

} // namespace qz::engine::component
