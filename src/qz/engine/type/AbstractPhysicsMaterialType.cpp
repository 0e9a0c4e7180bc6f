#include "qz/engine/type/AbstractPhysicsMaterialType.h"

#include "qz/engine/type/AbstractMaterialManager.h"
#include "qz/engine/type/TypeClassFrame.h"

namespace qz::engine::type {

using base::typebase::EnvPointer;
using Mode = AbstractPhysicsMaterialType::PhysicsMaterialCombineMode;

float AbstractPhysicsMaterialType::getRestitution() const
{
    return m_restitution;
}

Mode AbstractPhysicsMaterialType::getRestitutionCombineMode() const
{
    return m_restitutionCombineMode;
}

float AbstractPhysicsMaterialType::getStaticFriction() const
{
    return m_staticFriction;
}

float AbstractPhysicsMaterialType::getDynamicFriction() const
{
    return m_dynamicFriction;
}

Mode AbstractPhysicsMaterialType::getFrictionCombineMode() const
{
    return m_frictionCombineMode;
}

void AbstractPhysicsMaterialType::setRestitution(float restitution)
{
    m_restitution = restitution;
}

void AbstractPhysicsMaterialType::setRestitutionCombineMode(Mode mode)
{
    m_restitutionCombineMode = mode;
}

void AbstractPhysicsMaterialType::setDynamicFriction(float friction)
{
    m_dynamicFriction = friction;
}

void AbstractPhysicsMaterialType::setStaticFriction(float friction)
{
    m_staticFriction = friction;
}

void AbstractPhysicsMaterialType::setFrictionCombineMode(Mode mode)
{
    m_frictionCombineMode = mode;
}

base::InstanceBase* AbstractPhysicsMaterialType::createNewInstanceOrComponent(base::objectbase::ObjectManager*,
                                                                              base::InstanceBase*)
{
    return nullptr;
}

void AbstractPhysicsMaterialType::inheritFrom(base::typebase::TypeBase* parent)
{
    TypeBase::inheritFrom(parent);
    if (AbstractMaterialManager* manager = findMaterialManager())
        manager->registerPhysicsMaterialType(getUnifiedHandle());
}

QZ_REFLECT(AbstractPhysicsMaterialType, "APMT", 2, "engine.type", "")
{
    using T = AbstractPhysicsMaterialType;
    r.property("Restitution", &T::getRestitution, &T::setRestitution, 0.0f);
    r.enumProperty("RestitutionCombineMode", &T::getRestitutionCombineMode, &T::setRestitutionCombineMode,
                   T::PhysicsMaterialCombineModeMax);
    r.property("StaticFriction", &T::getStaticFriction, &T::setStaticFriction, 0.0f);
    r.property("DynamicFriction", &T::getDynamicFriction, &T::setDynamicFriction, 0.0f);
    r.enumProperty("FrictionCombineMode", &T::getFrictionCombineMode, &T::setFrictionCombineMode,
                   T::PhysicsMaterialCombineModeMin);
}

QZ_FACTORY(AbstractPhysicsMaterialType, EnvPointer, "qz::engine::base::typebase::EnvPointer", 2);

QZ_TYPE_CLASS_STATIC_TYPE(AbstractPhysicsMaterialType, "AbstractPhysicsMaterial",
                          "EditorAbstract|GameAbstract|EditorHint_Icon_PhysicsMaterial");

} // namespace qz::engine::type
