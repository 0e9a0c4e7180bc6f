#pragma once

#include "qz/engine/base/PropertyArray.h"
#include "qz/engine/base/PropertyArrayTypes.h"
#include "qz/engine/type/AbstractParticleType.h"

namespace qz::engine::type {

/// A collection of particle effects played as one effect. The entries are type handles,
/// stored as given: the editor asks for effect types, this class checks nothing.
class AbstractParticleEffectCollectionType : public AbstractParticleType
{
    QZ_OBJECT(AbstractParticleEffectCollectionType, AbstractParticleType)

public:
    using AbstractParticleType::AbstractParticleType;

    const base::UHPropertyArray& getEffectArray() const { return m_effects; }
    void setEffectArray(const base::UHPropertyArray& effects) { m_effects = effects; }

private:
    base::UHPropertyArray m_effects;
};

} // namespace qz::engine::type
