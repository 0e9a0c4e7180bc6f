#include "qz/engine/component/AbstractParticleComponent.h"

#include "qz/engine/component/ComponentInterface.h"

namespace qz::engine::component {

void AbstractParticleComponent::updateParticles(std::int32_t) {}

QZ_COMPONENT_INTERFACE(AbstractParticleComponent, "APCo", "EditorHint_Icon_ParticleComponent") {}

} // namespace qz::engine::component
