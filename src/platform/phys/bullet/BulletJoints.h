#pragma once

#include "platform/phys/Joint.h"
#include "platform/phys/bullet/SixAxisConstraint.h"

#include <functional>
#include <limits>
#include <memory>

class btRigidBody;

namespace qz::platform::phys::bullet {

class BulletSixAxisJoint;

/// What the back end does for its joints: finds their actors' bodies, puts their constraints
/// into the world the actors share, and keeps changes away from a running step.
class JointHost
{
public:
    /// The body of an actor and the actor's frame in the body's (centre-of-mass) frame; null
    /// for a null actor.
    virtual btRigidBody* jointBody(Actor* actor, Pose& actorInBody) = 0;
    /// Puts the joint's constraint into the world its actors share, or out of any.
    virtual void placeJoint(BulletSixAxisJoint& joint) = 0;
    /// Runs a change while no step of the joint's world runs.
    virtual void changeJoint(BulletSixAxisJoint& joint, const std::function<void()>& change) = 0;
    /// Takes the joint out, wakes its bodies and ends it.
    virtual void releaseJoint(BulletSixAxisJoint& joint) = 0;

protected:
    ~JointHost() = default;
};

/// The six-axis joint over SixAxisConstraint. The constraint is made for the present actors
/// and made again when they change; the settings carry over.
class BulletSixAxisJoint final : public SixAxisJoint
{
public:
    BulletSixAxisJoint(JointHost& host, Actor* actor0, const Pose& frame0, Actor* actor1, const Pose& frame1);
    ~BulletSixAxisJoint();

    void setActors(Actor* actor0, Actor* actor1) override;
    void actors(Actor*& actor0, Actor*& actor1) const override
    {
        actor0 = actors_[0];
        actor1 = actors_[1];
    }
    Pose localPose(Side side) const override { return frames_[side]; }
    void setLocalPose(Side side, const Pose& pose) override;
    void setBreakForce(float force, float torque) override;
    std::uint16_t constraintFlags() const override { return flags_; }
    void setConstraintFlag(std::uint16_t flag, bool on) override;
    void* userData() const override { return userData_; }
    void setUserData(void* data) override { userData_ = data; }
    void release() override { host_.releaseJoint(*this); }

    void setMotion(JointAxis axis, Motion motion) override;
    Motion motion(JointAxis axis) const override { return settings_->motion(axis); }
    void setLinearLimit(const LinearLimit& limit) override;
    void setTwistLimit(const AngularLimitPair& limit) override;
    void setSwingLimit(const LimitCone& limit) override;
    void setDrive(DriveAxis axis, const Drive& drive) override;
    Drive drive(DriveAxis axis) const override { return settings_->drive(axis); }
    void setDriveVelocity(const V3& linear, const V3& angular) override;

    /// The constraint, null while the actors give none (both null, or one has ended).
    SixAxisConstraint* constraint() const { return constraint_.get(); }
    /// Whether the connected bodies collide with each other.
    bool collides() const { return (flags_ & ConstraintFlags::Collision) != 0; }
    /// An actor of this joint ends: the joint drops it and its constraint.
    void actorEnded(Actor* actor);
    /// Carries the frames into the bodies' frames again (a body's centre of mass may have moved).
    void refreshFrames();
    /// After a step: whether the joint broke in it (reported once; the constraint is disabled).
    bool checkBreak();

    /// The world (of the back end) holding the constraint, if any.
    void* placedIn = nullptr;

    /// Makes the constraint again for the present actors and frames (out of any world).
    void rebuild();

private:
    void change(const std::function<void(SixAxisConstraint&)>& edit);

    JointHost& host_;
    Actor* actors_[2];
    Pose frames_[2];
    float breakForce_ = std::numeric_limits<float>::max();
    float breakTorque_ = std::numeric_limits<float>::max();
    std::uint16_t flags_ = 0;
    void* userData_ = nullptr;
    /// The settings, kept apart from the constraint (between fixed bodies, never simulated)
    /// so that they outlive it.
    std::unique_ptr<SixAxisConstraint> settings_;
    std::unique_ptr<SixAxisConstraint> constraint_;
};

} // namespace qz::platform::phys::bullet
