#pragma once

#include "qz/engine/base/ComponentBase.h"
#include "qz/math/Vec3.h"

namespace qz::collision {
class CollisionQueryVolume;
}

namespace qz::engine::component {

/// The interface of components that give an instance a collision shape: one switch and
/// three shape queries.
class AbstractCollisionComponent : public qz::engine::base::ComponentBase
{
    QZ_OBJECT(AbstractCollisionComponent, qz::engine::base::ComponentBase)

public:
    using VC3 = qz::math::VC3;

    using ComponentBase::ComponentBase;

    /// True, with the distance, when the ray enters the shape below maximumDistance.
    virtual bool rayTrace(const VC3& origin, const VC3& direction, float maximumDistance, float& distance) = 0;
    virtual bool intersectsVolume(const qz::collision::CollisionQueryVolume& volume) = 0;
    /// The axis-aligned world-space bounds of the shape.
    virtual void getWorldBounds(VC3& minimum, VC3& maximum) = 0;
    /// Called after "Enabled" changed on a started component.
    virtual void onEnabledChanged() {}

    bool isEnabled() const { return m_enabled; }
    /// Stores a change; a started component is told at once, one not yet started reads
    /// the value when it starts.
    void setEnabledImpl(bool enabled);
    /// Through the property, so the owner hears of the change.
    void setEnabled(bool enabled);

private:
    bool m_enabled = true;
};

} // namespace qz::engine::component
