#pragma once

#include "platform/phys/Types.h"

#include <cstdint>
#include <limits>

namespace qz::platform::phys {
class SixAxisJoint;
}

namespace qz::physics {

/// Every setting of a six-axis joint that the joint components use, written into a joint in
/// one fixed order by apply(). A plain value.
class D6JointDescription
{
public:
    /// The engine's angle limit (a little under pi, kept as the engine has it) and twice it.
    static constexpr float ANGLE_LIMIT = 3.1400218f;
    static constexpr float TWO_ANGLE_LIMIT = 6.2800436f;
    /// Angles this close to 0 count as 0.
    static constexpr float ANGLE_EPSILON = 0.0005f;

    void apply(qz::platform::phys::SixAxisJoint& joint) const;

    /// Both twist angles are (about) 0, or the range is empty.
    bool isTwistLocked() const;
    /// The twist range is narrower than a full turn.
    bool isTwistLimited() const;
    /// For a limited twist: whether the lower angle is above −2π, the upper one below 2π and
    /// the range below 2π; all true otherwise.
    void getTwistRangeValidity(bool& lowerValid, bool& upperValid, bool& rangeValid) const;

    float m_twistLowerAngle = 0.0f;
    float m_twistUpperAngle = 0.0f;
    /// −1 asks for a contact distance from the angles.
    float m_angularContactDistance = 0.0005f;
    float m_twistStiffness = 0.0f;
    float m_twistDamping = 0.0f;
    float m_twistRestitution = 0.0f;
    float m_swingYAngle = 0.0f;
    float m_swingStiffness = 0.0f;
    float m_swingDamping = 0.0f;
    float m_swingRestitution = 0.0f;
    float m_swingZAngle = 0.0f;
    float m_linearExtent = 0.0f;
    /// −1 asks for 0.01.
    float m_linearContactDistance = 0.01f;
    float m_linearStiffness = 0.0f;
    float m_linearDamping = 0.0f;
    float m_linearRestitution = 0.0f;
    std::uint8_t m_xConstrained = 1;
    std::uint8_t m_yConstrained = 1;
    std::uint8_t m_zConstrained = 1;
    float m_breakForce = std::numeric_limits<float>::max();
    qz::platform::phys::V3 m_angularDriveVelocity{0.0f, 0.0f, 0.0f};
    float m_swingDriveForceLimit = 0.0f;
    float m_twistDriveForceLimit = 0.0f;
    float m_swingDriveDamping = 0.0f;
    float m_twistDriveDamping = 0.0f;
    qz::platform::phys::V3 m_linearDriveVelocity{0.0f, 0.0f, 0.0f};
    float m_driveForceLimit[3] = {0.0f, 0.0f, 0.0f};
    float m_driveDamping[3] = {0.0f, 0.0f, 0.0f};
    std::uint8_t m_collisionEnabled = 0;
};

} // namespace qz::physics
