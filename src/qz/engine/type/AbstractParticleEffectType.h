#pragma once

#include "qz/engine/base/EnumType.h"
#include "qz/engine/type/AbstractParticleType.h"
#include "qz/engine/type/TypeClassFrame.h"

namespace qz::engine::type {

/// A particle effect: its component types are the effect's particle components, its
/// properties the settings of the effect's simulation.
class AbstractParticleEffectType : public AbstractParticleType
{
    QZ_OBJECT(AbstractParticleEffectType, AbstractParticleType)

public:
    enum Symmetry : std::int32_t
    {
        SymmetryNone,
        SymmetryOnAllAxes,
        SymmetryAroundUpVector,
        SymmetryAlongUpDownVector,
        SymmetryAroundForwardVector,
        SymmetryAlongForwardBackwardVector,
    };

    using AbstractParticleType::AbstractParticleType;

    QZ_TYPE_CLASS_FIELD(std::int32_t, MaxParticleAmount, 0)
    QZ_TYPE_CLASS_FIELD(float, ParticleLifetime, 0.1f)
    QZ_TYPE_CLASS_FIELD(float, CollisionResponseFactor, 1.0f)
    QZ_TYPE_CLASS_FIELD(std::int32_t, InternalCollisionRate, 1)
    QZ_TYPE_CLASS_FIELD(std::int32_t, InternalForceRate, 1)
    QZ_TYPE_CLASS_FIELD(std::int32_t, InternalDrainRate, 1)
    QZ_TYPE_CLASS_FIELD(bool, ShareSimulation, false)
    QZ_TYPE_CLASS_FIELD(Symmetry, Symmetry, SymmetryNone)
    QZ_TYPE_CLASS_FIELD(std::int32_t, Priority, 0)
    QZ_TYPE_CLASS_FIELD(qz::string::DynamicString, CustomEffectName, qz::string::DynamicString())
};

} // namespace qz::engine::type

template <>
struct qz::engine::base::EnumDescription<qz::engine::type::AbstractParticleEffectType::Symmetry>
{
    static constexpr const char* NAME = "Symmetry";
    static constexpr const char* NAMESPACE[] = {"engine", "type", "AbstractParticleEffectType", ""};
    static constexpr const char* VALUE_NAMES[] = {"SymmetryNone",
                                                  "SymmetryOnAllAxes",
                                                  "SymmetryAroundUpVector",
                                                  "SymmetryAlongUpDownVector",
                                                  "SymmetryAroundForwardVector",
                                                  "SymmetryAlongForwardBackwardVector"};
};
