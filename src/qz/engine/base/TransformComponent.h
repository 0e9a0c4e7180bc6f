#pragma once

#include "qz/engine/base/ComponentBase.h"
#include "qz/math/Quaternion.h"
#include "qz/math/Vec3.h"

namespace qz::engine::base {

/// Where an instance is: its position and rotation.
class TransformComponent : public ComponentBase
{
    QZ_OBJECT(TransformComponent, ComponentBase)

public:
    using ComponentBase::ComponentBase;

    const qz::math::Vec3<float>& getPosition() const { return m_position; }
    void setPosition(const qz::math::Vec3<float>& position) { m_position = position; }
    qz::math::Quaternion<float> getRotation() const { return m_rotation; }
    void setRotation(const qz::math::Quaternion<float>& rotation) { m_rotation = rotation; }

private:
    qz::math::Vec3<float> m_position{0.0f, 0.0f, 0.0f};
    qz::math::Quaternion<float> m_rotation{0.0f, 0.0f, 0.0f, 1.0f};
};

} // namespace qz::engine::base
