#pragma once

#include "platform/phys/Joint.h"
#include "platform/phys/recording/RecordingSdk.h"

#include <algorithm>

namespace qz::platform::phys::recording {

class RecJointBase : public Owned
{
public:
    RecJointBase(RecSdk& sdk, Actor* a0, Actor* a1) : Owned(sdk), actors_{a0, a1}
    {
        owner.joints.push_back(this);
    }
    ~RecJointBase() override { owner.joints.erase(std::find(owner.joints.begin(), owner.joints.end(), this)); }

    void forget(const Actor* actor)
    {
        for (Actor*& mine : actors_) {
            mine = mine == actor ? nullptr : mine;
        }
    }

    Actor* actors_[2];
};

template <typename Interface>
class RecJoint : public Interface, public RecJointBase
{
public:
    RecJoint(RecSdk& sdk, Actor* a0, const Pose& f0, Actor* a1, const Pose& f1)
        : RecJointBase(sdk, a0, a1), frames_{f0, f1}
    {
    }

    void setActors(Actor* a0, Actor* a1) override
    {
        actors_[0] = a0;
        actors_[1] = a1;
        owner.log("Joint::setActors", name + " " + nameOf(a0) + " " + nameOf(a1));
    }
    void actors(Actor*& a0, Actor*& a1) const override
    {
        a0 = actors_[0];
        a1 = actors_[1];
        owner.log("Joint::actors", name, nameOf(a0) + " " + nameOf(a1));
    }
    Pose localPose(Joint::Side side) const override
    {
        owner.log("Joint::localPose", name + " " + std::to_string(int(side)), text(frames_[side]));
        return frames_[side];
    }
    void setLocalPose(Joint::Side side, const Pose& pose) override
    {
        frames_[side] = pose;
        owner.log("Joint::setLocalPose", name + " " + std::to_string(int(side)) + " " + text(pose));
    }
    void setBreakForce(float force, float torque) override
    {
        owner.log("Joint::setBreakForce", name + " " + text(force) + " " + text(torque));
    }
    std::uint16_t constraintFlags() const override
    {
        owner.log("Joint::constraintFlags", name, std::to_string(flags_));
        return flags_;
    }
    void setConstraintFlag(std::uint16_t flag, bool on) override
    {
        flags_ = on ? std::uint16_t(flags_ | flag) : std::uint16_t(flags_ & ~flag);
        owner.log("Joint::setConstraintFlag", name + " " + std::to_string(flag) + " " + text(on));
    }
    void* userData() const override { return userData_; }
    void setUserData(void* data) override
    {
        userData_ = data;
        owner.log("Joint::setUserData", name + (data != nullptr ? " set" : " null"));
    }
    void release() override
    {
        owner.log("Joint::release", name);
        delete this;
    }

    /// Joints start with their drive limits read as forces, as the library's joints do.
    std::uint16_t flags_ = ConstraintFlags::DriveLimitsAsForces;

protected:
    Pose frames_[2];
    void* userData_ = nullptr;
};

class RecSixAxisJoint final : public RecJoint<SixAxisJoint>
{
public:
    using RecJoint::RecJoint;
    void setMotion(JointAxis axis, Motion motion) override
    {
        motions_[int(axis) % 6] = motion;
        owner.log("SixAxisJoint::setMotion", name + " " + std::to_string(int(axis)) + " " + std::to_string(int(motion)));
    }
    Motion motion(JointAxis axis) const override
    {
        owner.log("SixAxisJoint::motion", name + " " + std::to_string(int(axis)),
                  std::to_string(int(motions_[int(axis) % 6])));
        return motions_[int(axis) % 6];
    }
    void setLinearLimit(const LinearLimit& l) override
    {
        owner.log("SixAxisJoint::setLinearLimit", name + " extent=" + text(l.extent) + " contact=" +
                                                      text(l.contactDistance) + " stiffness=" + text(l.stiffness) +
                                                      " damping=" + text(l.damping) + " restitution=" +
                                                      text(l.restitution));
    }
    void setTwistLimit(const AngularLimitPair& l) override
    {
        owner.log("SixAxisJoint::setTwistLimit", name + " " + text(l.lower) + " " + text(l.upper) + " contact=" +
                                                     text(l.contactDistance) + " stiffness=" + text(l.stiffness) +
                                                     " damping=" + text(l.damping));
    }
    void setSwingLimit(const LimitCone& l) override
    {
        owner.log("SixAxisJoint::setSwingLimit", name + " " + text(l.yAngle) + " " + text(l.zAngle) + " contact=" +
                                                     text(l.contactDistance) + " stiffness=" + text(l.stiffness) +
                                                     " damping=" + text(l.damping));
    }
    void setDrive(DriveAxis axis, const Drive& d) override
    {
        drives_[int(axis) % 5] = d;
        owner.log("SixAxisJoint::setDrive", name + " " + std::to_string(int(axis)) + " stiffness=" +
                                                text(d.stiffness) + " damping=" + text(d.damping) +
                                                " limit=" + text(d.forceLimit) + " flags=" + std::to_string(d.flags));
    }
    Drive drive(DriveAxis axis) const override
    {
        owner.log("SixAxisJoint::drive", name + " " + std::to_string(int(axis)));
        return drives_[int(axis) % 5];
    }
    void setDriveVelocity(const V3& linear, const V3& angular) override
    {
        owner.log("SixAxisJoint::setDriveVelocity", name + " " + text(linear) + " " + text(angular));
    }

private:
    Motion motions_[6] = {Motion::Locked, Motion::Locked, Motion::Locked,
                          Motion::Locked, Motion::Locked, Motion::Locked};
    Drive drives_[5];
};

class RecDistanceJoint final : public RecJoint<DistanceJoint>
{
public:
    using RecJoint::RecJoint;
    void setMinDistance(float d) override { owner.log("DistanceJoint::setMinDistance", name + " " + text(d)); }
    void setMaxDistance(float d) override { owner.log("DistanceJoint::setMaxDistance", name + " " + text(d)); }
    void setStiffness(float s) override { owner.log("DistanceJoint::setStiffness", name + " " + text(s)); }
    void setDamping(float d) override { owner.log("DistanceJoint::setDamping", name + " " + text(d)); }
    void setDistanceFlags(std::uint16_t f) override
    {
        owner.log("DistanceJoint::setDistanceFlags", name + " " + std::to_string(f));
    }
};

class RecBallJoint final : public RecJoint<BallJoint>
{
public:
    using RecJoint::RecJoint;
    void setLimitCone(const LimitCone& l) override
    {
        owner.log("BallJoint::setLimitCone", name + " " + text(l.yAngle) + " " + text(l.zAngle));
    }
    void setLimitEnabled(bool on) override { owner.log("BallJoint::setLimitEnabled", name + " " + text(on)); }
};

class RecCustomConstraint final : public CustomConstraint, public Owned
{
public:
    RecCustomConstraint(RecSdk& sdk, RowGenerator& generator) : Owned(sdk), generator_(generator) {}
    void setFlag(std::uint16_t flag, bool on) override
    {
        flags_ = on ? std::uint16_t(flags_ | flag) : std::uint16_t(flags_ & ~flag);
        owner.log("CustomConstraint::setFlag", name + " " + std::to_string(flag) + " " + text(on));
    }
    std::uint16_t flags() const override { return flags_; }
    void markDirty() override { owner.log("CustomConstraint::markDirty", name); }
    void release() override
    {
        owner.log("CustomConstraint::release", name);
        generator_.onRelease();
        delete this;
    }

private:
    RowGenerator& generator_;
    std::uint16_t flags_ = 0;
};

} // namespace qz::platform::phys::recording
