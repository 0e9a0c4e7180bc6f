#pragma once

#include "qz/engine/component/AbstractParticleComponent.h"

namespace qz::engine::component {

/// The interface of particle components that apply values to particles.
class AbstractParticleApplierComponent : public AbstractParticleComponent
{
    QZ_OBJECT(AbstractParticleApplierComponent, AbstractParticleComponent)

public:
    using AbstractParticleComponent::AbstractParticleComponent;
};

} // namespace qz::engine::component
