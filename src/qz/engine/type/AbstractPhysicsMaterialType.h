#pragma once

#include "qz/engine/base/EnumType.h"
#include "qz/engine/type/AbstractMaterialType.h"

namespace qz::engine::type {

/// The type class of physics materials: restitution, static and dynamic friction of a
/// surface and how each combines with the other surface's value on contact.
class AbstractPhysicsMaterialType : public AbstractMaterialType
{
    QZ_OBJECT(AbstractPhysicsMaterialType, AbstractMaterialType)

public:
    enum PhysicsMaterialCombineMode : std::int32_t
    {
        PhysicsMaterialCombineModeAvg,
        PhysicsMaterialCombineModeMin,
        PhysicsMaterialCombineModeMultiply,
        PhysicsMaterialCombineModeMax,
    };

    using AbstractMaterialType::AbstractMaterialType;

    virtual float getRestitution() const;
    virtual PhysicsMaterialCombineMode getRestitutionCombineMode() const;
    virtual float getStaticFriction() const;
    virtual float getDynamicFriction() const;
    virtual PhysicsMaterialCombineMode getFrictionCombineMode() const;
    virtual void setRestitution(float restitution);
    virtual void setRestitutionCombineMode(PhysicsMaterialCombineMode mode);
    virtual void setDynamicFriction(float friction);
    virtual void setStaticFriction(float friction);
    virtual void setFrictionCombineMode(PhysicsMaterialCombineMode mode);

    /// Physics material types have no instances: null.
    base::InstanceBase* createNewInstanceOrComponent(base::objectbase::ObjectManager* manager,
                                                     base::InstanceBase* owner) override;
    /// TypeBase's inheritance, then registration with the material manager.
    void inheritFrom(base::typebase::TypeBase* parent) override;

private:
    // A new object combines both values by average until its data says otherwise.
    float m_restitution = 0.0f;
    PhysicsMaterialCombineMode m_restitutionCombineMode = PhysicsMaterialCombineModeAvg;
    float m_staticFriction = 0.0f;
    float m_dynamicFriction = 0.0f;
    PhysicsMaterialCombineMode m_frictionCombineMode = PhysicsMaterialCombineModeAvg;
};

} // namespace qz::engine::type

template <>
struct qz::engine::base::EnumDescription<qz::engine::type::AbstractPhysicsMaterialType::PhysicsMaterialCombineMode>
{
    static constexpr const char* NAME = "PhysicsMaterialCombineMode";
    static constexpr const char* NAMESPACE[] = {"engine", "type", "AbstractPhysicsMaterialType", ""};
    static constexpr const char* VALUE_NAMES[] = {"PhysicsMaterialCombineModeAvg", "PhysicsMaterialCombineModeMin",
                                                  "PhysicsMaterialCombineModeMultiply",
                                                  "PhysicsMaterialCombineModeMax"};
};
