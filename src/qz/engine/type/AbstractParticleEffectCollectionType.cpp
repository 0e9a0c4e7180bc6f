#include "qz/engine/type/AbstractParticleEffectCollectionType.h"

#include "qz/engine/type/TypeClassFrame.h"

namespace qz::engine::type {

using base::typebase::EnvPointer;

QZ_REFLECT(AbstractParticleEffectCollectionType, "AECT", 2, "engine.type", "")
{
    r.property("EffectArray", &AbstractParticleEffectCollectionType::getEffectArray,
               &AbstractParticleEffectCollectionType::setEffectArray, base::UHPropertyArray(),
               "EditorHint_Type_Type|EditorHint_MustInherit_AbstractParticleEffectType|EditorHint_ExpandReferences");
}

QZ_FACTORY(AbstractParticleEffectCollectionType, EnvPointer, "qz::engine::base::typebase::EnvPointer", 2);

QZ_TYPE_CLASS_STATIC_TYPE(AbstractParticleEffectCollectionType, "AbstractParticleEffectCollectionType",
                          "EditorAbstract|GameAbstract|EditorHint_Icon_ParticleCollection");

} // namespace qz::engine::type
