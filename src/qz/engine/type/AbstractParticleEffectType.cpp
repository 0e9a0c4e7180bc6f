#include "qz/engine/type/AbstractParticleEffectType.h"

namespace qz::engine::type {

using base::typebase::EnvPointer;

QZ_REFLECT(AbstractParticleEffectType, "AEfT", 2, "engine.type", "")
{
    using T = AbstractParticleEffectType;
    r.property("MaxParticleAmount", &T::getMaxParticleAmount, &T::storeMaxParticleAmount, 0);
    r.property("ParticleLifetime", &T::getParticleLifetime, &T::storeParticleLifetime, 0.1f);
    r.property("CollisionResponseFactor", &T::getCollisionResponseFactor, &T::storeCollisionResponseFactor, 1.0f);
    r.property("InternalCollisionRate", &T::getInternalCollisionRate, &T::storeInternalCollisionRate, 1);
    r.property("InternalForceRate", &T::getInternalForceRate, &T::storeInternalForceRate, 1);
    r.property("InternalDrainRate", &T::getInternalDrainRate, &T::storeInternalDrainRate, 1);
    r.property("ShareSimulation", &T::getShareSimulation, &T::storeShareSimulation, false);
    r.enumProperty("Symmetry", &T::getSymmetry, &T::storeSymmetry, T::SymmetryNone);
    r.property("Priority", &T::getPriority, &T::storePriority, 0);
    r.property("CustomEffectName", &T::getCustomEffectName, &T::storeCustomEffectName, qz::string::DynamicString());
}

QZ_FACTORY(AbstractParticleEffectType, EnvPointer, "qz::engine::base::typebase::EnvPointer", 2);

QZ_TYPE_CLASS_STATIC_TYPE(AbstractParticleEffectType, "AbstractParticleEffectType",
                          "EditorAbstract|GameAbstract|EditorHint_Icon_ParticleEffect");

} // namespace qz::engine::type
