#pragma once

#include "qz/engine/base/ComponentBase.h"
#include "qz/math/Vec3.h"
#include "qz/util/Signal.h"

namespace qz::engine::component {

/// A per-axis scale for its entity, announced on every set (also when unchanged) to the
/// components that follow it. Any factor, zero or negative too, is stored as given.
class ScaleComponent : public base::ComponentBase
{
    QZ_OBJECT(ScaleComponent, base::ComponentBase)

public:
    using ComponentBase::ComponentBase;

    qz::math::Vec3<float> getScale() const { return m_scale; }
    /// Through the Scale property, so that the change is reported as an edit is.
    void setScale(const qz::math::Vec3<float>& scale);
    /// The property's setter: stores, then emits scaleSignal.
    void setScaleValue(const qz::math::Vec3<float>& scale);

    qz::util::Signal<void(const qz::math::Vec3<float>&)> scaleSignal;

private:
    qz::math::Vec3<float> m_scale{1.0f, 1.0f, 1.0f};
};

} // namespace qz::engine::component
