#pragma once

#include "qz/engine/base/ComponentBase.h"

#include <cstdint>

namespace qz::engine::component {

/// The base of every particle component, with the one update hook they share.
class AbstractParticleComponent : public qz::engine::base::ComponentBase
{
    QZ_OBJECT(AbstractParticleComponent, qz::engine::base::ComponentBase)

public:
    using ComponentBase::ComponentBase;

    /// Advances the particles; only the particle effect component acts on it.
    virtual void updateParticles(std::int32_t value);
};

} // namespace qz::engine::component
