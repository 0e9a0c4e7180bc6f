#pragma once

#include "qz/engine/base/typebase/TypeBase.h"

namespace qz::engine::type {

/// The common type class of particle effects and effect collections.
class AbstractParticleType : public base::typebase::TypeBase
{
    QZ_OBJECT(AbstractParticleType, base::typebase::TypeBase)

public:
    explicit AbstractParticleType(base::EnvHolderBase* environment = nullptr);
};

} // namespace qz::engine::type
