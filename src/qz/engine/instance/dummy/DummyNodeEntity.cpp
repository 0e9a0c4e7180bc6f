#include "qz/engine/instance/dummy/DummyNodeEntity.h"

#include "qz/engine/base/EnvPointer.h"
#include "qz/engine/base/objectbase/ClassRegistrar.h"
#include "qz/engine/base/objectbase/ObjectFactory.h"
#include "qz/engine/base/typebase/StaticType.h"
#include "qz/engine/component/TransformComponent.h"

namespace qz::engine::instance::dummy {

namespace {

bool correcting = false;

} // namespace

QZ_REFLECT(DummyNodeEntity, "DNEn", 3, "engine.instance.dummy", "EditorAbstract|EditorHint_Icon_DummyNodeEntity")
{
}

QZ_FACTORY(DummyNodeEntity, base::EnvPointer, "qz::engine::base::EnvPointer", 3);

QZ_STATIC_TYPE(DummyNodeEntity);

bool DummyNodeEntity::addComponent(base::ComponentBase* component)
{
    if (!Entity::addComponent(component))
        return false;
    auto* transform = dynamic_cast<component::TransformComponent*>(component);
    if (transform == nullptr)
        return true;
    addDependencyConnection(transform, transform->positionSignal.connect(
                                           [this](const qz::math::Vec3<float>&) { onTransformChanged(); }));
    addDependencyConnection(transform, transform->rotationSignal.connect(
                                           [this](const qz::math::Quaternion<float>&) { onTransformChanged(); }));
    return true;
}

void DummyNodeEntity::setBox(const qz::math::Vec3<float>& cornerA, const qz::math::Vec3<float>& cornerB)
{
    m_boxCornerA = cornerA;
    m_boxCornerB = cornerB;
}

void DummyNodeEntity::getBox(qz::math::Vec3<float>& cornerA, qz::math::Vec3<float>& cornerB) const
{
    cornerA = m_boxCornerA;
    cornerB = m_boxCornerB;
}

void DummyNodeEntity::onTransformChanged()
{
    if (correcting)
        return;
    correcting = true;
    component::TransformComponent* transform = getTransformComponent();
    if (isPinned() && transform != nullptr)
    {
        transform->setPosition(qz::math::Vec3<float>((m_boxCornerA.x + m_boxCornerB.x) * 0.5f,
                                                     (m_boxCornerA.y + m_boxCornerB.y) * 0.5f,
                                                     (m_boxCornerA.z + m_boxCornerB.z) * 0.5f));
        transform->setRotation(qz::math::Quaternion<float>(0.0f, 0.0f, 0.0f, 1.0f));
    }
    correcting = false;
}

} // namespace qz::engine::instance::dummy
