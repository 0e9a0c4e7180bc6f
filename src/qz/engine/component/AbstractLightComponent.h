#pragma once

#include "qz/engine/base/ComponentBase.h"
#include "qz/engine/component/ComponentPropertySetter.h"
#include "qz/math/Color3.h"
#include "qz/math/Quaternion.h"
#include "qz/math/Vec3.h"

namespace qz::engine::component {

/// The interface of components that put a dynamic light into the scene. Placement, colour,
/// intensity and range are the implementation's; the three multipliers and the offset are
/// kept here, and writing one tells the implementation to apply it.
class AbstractLightComponent : public qz::engine::base::ComponentBase
{
    QZ_OBJECT(AbstractLightComponent, qz::engine::base::ComponentBase)

public:
    using Color = qz::math::Color3<float>;
    using Vec3 = qz::math::Vec3<float>;
    using Quaternion = qz::math::Quaternion<float>;

    using ComponentBase::ComponentBase;

    virtual void setPosition(const Vec3& position) = 0;
    virtual const Vec3& getPosition() const = 0;
    virtual void setRotation(const Quaternion& rotation) = 0;
    virtual const Quaternion& getRotation() const = 0;
    virtual const Color& getColor() const = 0;
    virtual float getIntensity() const = 0;
    virtual float getRange() const = 0;
    /// Once started, adds the light to the renderer (true) or takes it out; nothing before.
    virtual void setLightActive(bool active) = 0;
    virtual void setColorImpl(const Color& color) = 0;
    virtual void setIntensityImpl(float intensity) = 0;
    virtual void setRangeImpl(float range) = 0;
    /// Called after every write of "ColorMultiplier", also of the same value.
    virtual void onColorMultiplierChanged() = 0;
    /// Called after every write of "PositionOffset", also of the same value.
    virtual void onPositionOffsetChanged() = 0;
    /// Called after every write of "IntensityMultiplier", also of the same value.
    virtual void onIntensityMultiplierChanged() = 0;

    const Color& getColorMultiplier() const { return m_colorMultiplier; }
    const Vec3& getPositionOffset() const { return m_positionOffset; }
    float getIntensityMultiplier() const { return m_intensityMultiplier; }

    void storeColorMultiplier(const Color& value)
    {
        m_colorMultiplier = value;
        onColorMultiplierChanged();
    }
    void storePositionOffset(const Vec3& value)
    {
        m_positionOffset = value;
        onPositionOffsetChanged();
    }
    void storeIntensityMultiplier(float value)
    {
        m_intensityMultiplier = value;
        onIntensityMultiplierChanged();
    }

    QZ_COMPONENT_PROPERTY_SETTER(float, Intensity)
    QZ_COMPONENT_PROPERTY_SETTER(Color, ColorMultiplier)
    QZ_COMPONENT_PROPERTY_SETTER(Vec3, PositionOffset)
    QZ_COMPONENT_PROPERTY_SETTER(float, IntensityMultiplier)

private:
    Color m_colorMultiplier{0.5f, 0.5f, 0.5f};
    Vec3 m_positionOffset;
    float m_intensityMultiplier = 1.0f;
};

} // namespace qz::engine::component
