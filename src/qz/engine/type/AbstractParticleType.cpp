#include "qz/engine/type/AbstractParticleType.h"

#include "qz/engine/type/TypeClassFrame.h"

namespace qz::engine::type {

using base::typebase::EnvPointer;

AbstractParticleType::AbstractParticleType(base::EnvHolderBase* environment) : TypeBase(environment)
{
    markAbstractTypeClass(*this);
}

QZ_REFLECT(AbstractParticleType, "APTy", 2, "engine.type", "EditorAbstract|GameAbstract") {}

QZ_FACTORY(AbstractParticleType, EnvPointer, "qz::engine::base::typebase::EnvPointer", 2);

QZ_TYPE_CLASS_STATIC_TYPE(AbstractParticleType, "AbstractParticleType",
                          "EditorAbstract|GameAbstract|EditorHint_Icon_Particle");

} // namespace qz::engine::type
