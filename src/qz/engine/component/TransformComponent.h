#pragma once

#include "qz/engine/base/ComponentBase.h"
#include "qz/engine/base/eventbase/EventDispatcher.h"
#include "qz/engine/base/handle/UH.h"
#include "qz/math/Quaternion.h"
#include "qz/math/Vec3.h"
#include "qz/util/Signal.h"

#include <cstdint>

namespace qz::engine::component {

class WarpToPositionEvent;

/// Where an entity is: its global position and rotation, and the same pose relative to the
/// parent entity's transform. The global pose is what everybody sets and reads; the relative
/// pose is derived from it and is what a child keeps when its parent moves. Moving or
/// turning a transform moves every child entity's transform with it, depth first.
class TransformComponent : public base::ComponentBase
{
    QZ_OBJECT(TransformComponent, base::ComponentBase)

public:
    /// Coordinates beyond this are clamped to it.
    static constexpr float MAX_COORDINATE = 1e10f;

    explicit TransformComponent(base::EnvHolderBase* environment = nullptr);
    explicit TransformComponent(base::EnvTable* environment);
    ~TransformComponent() override;

    /// Through the Position and Rotation properties, so that the change is propagated,
    /// announced and synchronised as an edit is.
    void setPosition(const qz::math::Vec3<float>& position);
    void setRotation(const qz::math::Quaternion<float>& rotation);

    // The property setters themselves.
    virtual void setPositionImpl(const qz::math::Vec3<float>& position);
    virtual qz::math::Vec3<float> getPosition() const { return m_position; }
    virtual void setRotationImpl(const qz::math::Quaternion<float>& rotation);

    const qz::math::Vec3<float>& getPositionRef() const { return m_position; }
    const qz::math::Quaternion<float>& getRotation() const { return m_rotation; }
    const qz::math::Vec3<float>& getRelativePosition() const { return m_relativePosition; }
    const qz::math::Quaternion<float>& getRelativeRotation() const { return m_relativeRotation; }
    void setRelativePositionValue(const qz::math::Vec3<float>& value) { m_relativePosition = value; }
    void setRelativeRotationValue(const qz::math::Quaternion<float>& value) { m_relativeRotation = value; }
    base::handle::UH getParentTransformUH() const { return m_parentTransformUH; }

    /// Derives the relative pose from the global pose against the parent entity's transform;
    /// without one, the relative pose is the global pose.
    void updateRelativeTransform();
    /// position + the point turned by the rotation.
    qz::math::Vec3<float> localToGlobalPosition(const qz::math::Vec3<float>& point) const;
    /// The rotation followed by q.
    qz::math::Quaternion<float> composeRotation(const qz::math::Quaternion<float>& q) const;

    /// Sets the rotation from three angles (radians): about z by c first, then about x by
    /// -b, then about y by -a; an angle of magnitude at most 1e-4 counts as none.
    void setRotationAngles(float a, float b, float c);
    /// Asks the transform's master, through the event queue, to move it to position.
    void sendWarpToPosition(const qz::math::Vec3<float>& position);
    /// The "warpToPosition" listener. Only the server (or this peer itself, client index -1)
    /// or the client that is master of the owning instance may move it: the client index is
    /// stamped from the connection the event came through.
    void onWarpToPosition(WarpToPositionEvent* event);

    /// The owner's transform, or null.
    static TransformComponent* findOn(const base::InstanceBase* instance);

    qz::util::Signal<void(const qz::math::Vec3<float>&)> positionSignal;
    qz::util::Signal<void(const qz::math::Quaternion<float>&)> rotationSignal;

private:
    /// Places every child entity's transform at its relative pose, depth first.
    void moveChildren(bool rotate);
    void setRelativePosition(const qz::math::Vec3<float>& value);
    void setRelativeRotation(const qz::math::Quaternion<float>& value);

    base::eventbase::EventDispatcher m_warpToPositionDispatcher{"warpToPosition"};
    qz::math::Vec3<float> m_position{0.0f, 0.0f, 0.0f};
    qz::math::Quaternion<float> m_rotation{0.0f, 0.0f, 0.0f, 1.0f};
    base::handle::UH m_parentTransformUH{};
    qz::math::Vec3<float> m_relativePosition{0.0f, 0.0f, 0.0f};
    qz::math::Quaternion<float> m_relativeRotation{0.0f, 0.0f, 0.0f, 1.0f};
    std::int32_t m_propagationDepth = 0;
};

} // namespace qz::engine::component
