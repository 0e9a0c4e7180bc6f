#pragma once

#include "platform/phys/Joint.h"

#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>

#include <array>
#include <cstdint>

namespace qz::platform::phys::bullet {

/// The six-axis joint's rows. Frames are in each body's own (centre-of-mass) space; the
/// relative pose is frame B seen from frame A. Linear axes are locked, free, or limited
/// together by one radial row (a sphere of the linear extent); twist is a range about x;
/// the two swings are limited together by one row on an elliptical cone. Drives are velocity
/// rows: a spring and damper towards the frames' meeting with the drive velocity as target,
/// bounded by the drive's force limit as an impulse (times the step with forces).
class SixAxisConstraint final : public btTypedConstraint
{
public:
    SixAxisConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA, const btTransform& frameB);

    /// Takes another constraint's motions, limits, drives and drive velocity.
    void takeSettings(const SixAxisConstraint& other);

    void setFrames(const btTransform& frameA, const btTransform& frameB)
    {
        frameA_ = frameA;
        frameB_ = frameB;
    }
    const btTransform& frameA() const { return frameA_; }
    const btTransform& frameB() const { return frameB_; }

    void setMotion(JointAxis axis, Motion motion) { motion_[std::size_t(axis)] = motion; }
    Motion motion(JointAxis axis) const { return motion_[std::size_t(axis)]; }
    void setLinearLimit(const LinearLimit& limit) { linear_ = limit; }
    void setTwistLimit(const AngularLimitPair& limit) { twist_ = limit; }
    void setSwingLimit(const LimitCone& limit) { swing_ = limit; }
    void setDrive(DriveAxis axis, const Drive& drive) { drives_[std::size_t(axis)] = drive; }
    const Drive& drive(DriveAxis axis) const { return drives_[std::size_t(axis)]; }
    void setDriveVelocity(const btVector3& linear, const btVector3& angular)
    {
        linearVelocity_ = linear;
        angularVelocity_ = angular;
    }
    void setDriveLimitsAsForces(bool on) { limitsAsForces_ = on; }

    /// The force and torque the last step's rows applied, the torque about the anchor of A.
    btVector3 appliedForce() const { return feedback_.m_appliedForceBodyA; }
    btVector3 appliedTorque() const;
    /// Clears what the solver adds up each step.
    void clearFeedback();

    /// The relative pose's parts: twist about x and the swing vector (angle times axis, in A's
    /// frame) with the twist taken out first.
    static void decompose(const btQuaternion& relative, btScalar& twist, btVector3& swing);

    void getInfo1(btConstraintInfo1* info) override;
    void getInfo2(btConstraintInfo2* info) override;
    void setParam(int, btScalar, int) override {}
    btScalar getParam(int, int) const override { return 0; }

private:
    /// Writes the rows of the present state into info, or only counts them (info null); the
    /// count and the rows come from the same walk, so they always agree.
    int emit(btConstraintInfo2* info, btScalar fps, btScalar erp) const;

    btTransform frameA_;
    btTransform frameB_;
    std::array<Motion, 6> motion_{};
    LinearLimit linear_{};
    AngularLimitPair twist_{};
    LimitCone swing_{};
    std::array<Drive, 5> drives_{};
    btVector3 linearVelocity_{0, 0, 0};
    btVector3 angularVelocity_{0, 0, 0};
    bool limitsAsForces_ = false;
    btJointFeedback feedback_{};
};

} // namespace qz::platform::phys::bullet
