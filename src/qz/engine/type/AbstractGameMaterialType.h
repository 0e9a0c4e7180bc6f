#pragma once

#include "qz/engine/type/AbstractMaterialType.h"

namespace qz::engine::type {

/// The type class of game materials, which decide what gameplay does with things of a
/// material. Every type derived from one announces itself to the material manager.
class AbstractGameMaterialType : public AbstractMaterialType
{
    QZ_OBJECT(AbstractGameMaterialType, AbstractMaterialType)

public:
    using AbstractMaterialType::AbstractMaterialType;

    /// Game material types have no instances: null.
    base::InstanceBase* createNewInstanceOrComponent(base::objectbase::ObjectManager* manager,
                                                     base::InstanceBase* owner) override;
    /// TypeBase's inheritance, then registration with the material manager.
    void inheritFrom(base::typebase::TypeBase* parent) override;
};

} // namespace qz::engine::type
