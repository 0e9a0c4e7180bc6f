#include "qz/physics/D6JointDescription.h"

#include "platform/phys/Joint.h"

#include <algorithm>
#include <cmath>

namespace qz::physics {

namespace phys = qz::platform::phys;

namespace {

constexpr float FULL_TURN = 6.2831855f;
/// Joints at or above this break force never break.
constexpr float UNBREAKABLE = 100000.0f;
constexpr float LIMIT_BOUNCE_THRESHOLD = 0.5f;
constexpr float MIN_LINEAR_EXTENT = 0.001f;
constexpr float AUTOMATIC = -1.0f;

/// The automatic angular contact distance: a little inside the smaller limit, at most 0.1.
float automaticContactDistance(float range)
{
    return std::min(0.1f, 0.49f * range);
}

phys::Motion swingMotion(float angle)
{
    if (angle <= D6JointDescription::ANGLE_EPSILON) {
        return phys::Motion::Locked;
    }
    return angle <= D6JointDescription::ANGLE_LIMIT ? phys::Motion::Limited : phys::Motion::Free;
}

} // namespace

bool D6JointDescription::isTwistLocked() const
{
    return (std::fabs(m_twistLowerAngle) <= ANGLE_EPSILON && std::fabs(m_twistUpperAngle) <= ANGLE_EPSILON) ||
           !(m_twistLowerAngle < m_twistUpperAngle);
}

bool D6JointDescription::isTwistLimited() const
{
    return m_twistUpperAngle - m_twistLowerAngle < TWO_ANGLE_LIMIT;
}

void D6JointDescription::getTwistRangeValidity(bool& lowerValid, bool& upperValid, bool& rangeValid) const
{
    lowerValid = upperValid = rangeValid = true;
    if (isTwistLocked() || !isTwistLimited()) {
        return;
    }
    lowerValid = m_twistLowerAngle > -FULL_TURN;
    upperValid = m_twistUpperAngle < FULL_TURN;
    rangeValid = m_twistUpperAngle - m_twistLowerAngle < FULL_TURN;
}

void D6JointDescription::apply(phys::SixAxisJoint& joint) const
{
    using phys::JointAxis;
    using phys::Motion;

    if (isTwistLocked()) {
        joint.setMotion(JointAxis::Twist, Motion::Locked);
    } else if (isTwistLimited()) {
        joint.setMotion(JointAxis::Twist, Motion::Limited);
        const float range = m_twistUpperAngle - m_twistLowerAngle;
        phys::AngularLimitPair limit;
        limit.lower = m_twistLowerAngle;
        limit.upper = m_twistUpperAngle;
        limit.contactDistance =
            m_angularContactDistance == AUTOMATIC ? automaticContactDistance(range) : m_angularContactDistance;
        limit.bounceThreshold = LIMIT_BOUNCE_THRESHOLD;
        limit.stiffness = m_twistStiffness;
        limit.damping = m_twistDamping;
        limit.restitution = m_twistRestitution;
        joint.setTwistLimit(limit);
    } else {
        joint.setMotion(JointAxis::Twist, Motion::Free);
    }

    joint.setMotion(JointAxis::Swing1, swingMotion(m_swingYAngle));
    joint.setMotion(JointAxis::Swing2, swingMotion(m_swingZAngle));

    phys::LimitCone cone;
    cone.yAngle = std::clamp(m_swingYAngle, ANGLE_EPSILON, ANGLE_LIMIT);
    cone.zAngle = std::clamp(m_swingZAngle, ANGLE_EPSILON, ANGLE_LIMIT);
    cone.contactDistance = m_angularContactDistance == AUTOMATIC
                               ? automaticContactDistance(std::min(cone.yAngle, cone.zAngle))
                               : m_angularContactDistance;
    cone.bounceThreshold = LIMIT_BOUNCE_THRESHOLD;
    cone.stiffness = m_swingStiffness;
    cone.damping = m_swingDamping;
    cone.restitution = m_swingRestitution;
    joint.setSwingLimit(cone);

    const bool linearLimited = m_linearExtent != 0.0f || m_linearStiffness != 0.0f;
    const std::uint8_t constrained[3] = {m_xConstrained, m_yConstrained, m_zConstrained};
    for (int axis = 0; axis < 3; ++axis) {
        const Motion motion = constrained[axis] == 0 ? Motion::Free : linearLimited ? Motion::Limited : Motion::Locked;
        joint.setMotion(JointAxis(axis), motion);
    }
    if (linearLimited) {
        phys::LinearLimit limit;
        limit.extent = m_linearExtent < MIN_LINEAR_EXTENT ? MIN_LINEAR_EXTENT : m_linearExtent;
        limit.contactDistance = m_linearContactDistance == AUTOMATIC ? 0.01f : m_linearContactDistance;
        limit.bounceThreshold = 0.0f;
        limit.stiffness = m_linearStiffness;
        limit.damping = m_linearDamping;
        limit.restitution = m_linearRestitution;
        joint.setLinearLimit(limit);
    }

    const float breakForce = m_breakForce < UNBREAKABLE ? m_breakForce : std::numeric_limits<float>::max();
    joint.setBreakForce(breakForce, breakForce);

    // The components give the linear drive velocity the other way round from the joint.
    joint.setDriveVelocity(phys::V3{-m_linearDriveVelocity.x, -m_linearDriveVelocity.y, -m_linearDriveVelocity.z},
                           m_angularDriveVelocity);
    auto drive = [](float damping, float forceLimit) {
        phys::Drive d;
        d.stiffness = 0.0f;
        d.damping = damping;
        d.forceLimit = forceLimit;
        d.flags = 0;
        return d;
    };
    for (int axis = 0; axis < 3; ++axis) {
        joint.setDrive(phys::DriveAxis(axis), drive(m_driveDamping[axis], m_driveForceLimit[axis]));
    }
    joint.setDrive(phys::DriveAxis::Swing, drive(m_swingDriveDamping, m_swingDriveForceLimit));
    joint.setDrive(phys::DriveAxis::Twist, drive(m_twistDriveDamping, m_twistDriveForceLimit));

    joint.setConstraintFlag(phys::ConstraintFlags::Collision, m_collisionEnabled != 0);
}

} // namespace qz::physics
