#include "platform/phys/bullet/BulletJoints.h"

#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <cmath>

namespace qz::platform::phys::bullet {

namespace {

btTransform bt(const Pose& p)
{
    return btTransform(btQuaternion(p.q.x, p.q.y, p.q.z, p.q.w), btVector3(p.p.x, p.p.y, p.p.z));
}

btVector3 bt(const V3& v)
{
    return btVector3(v.x, v.y, v.z);
}

} // namespace

BulletSixAxisJoint::BulletSixAxisJoint(JointHost& host, Actor* actor0, const Pose& frame0, Actor* actor1,
                                       const Pose& frame1)
    : host_(host), actors_{actor0, actor1}, frames_{frame0, frame1}
{
    const btTransform identity = btTransform::getIdentity();
    settings_ = std::make_unique<SixAxisConstraint>(btTypedConstraint::getFixedBody(),
                                                    btTypedConstraint::getFixedBody(), identity, identity);
    rebuild();
}

BulletSixAxisJoint::~BulletSixAxisJoint() = default;

void BulletSixAxisJoint::rebuild()
{
    constraint_.reset();
    Pose in[2];
    btRigidBody* bodies[2] = {host_.jointBody(actors_[0], in[0]), host_.jointBody(actors_[1], in[1])};
    if ((bodies[0] == nullptr && bodies[1] == nullptr) || bodies[0] == bodies[1]) {
        return;
    }
    btTransform frames[2];
    for (int side = 0; side < 2; ++side) {
        // A frame on the world stays as given; one on an actor is carried into its body's frame.
        frames[side] = bodies[side] != nullptr ? bt(in[side]) * bt(frames_[side]) : bt(frames_[side]);
        if (bodies[side] == nullptr) {
            bodies[side] = &btTypedConstraint::getFixedBody();
        }
    }
    constraint_ = std::make_unique<SixAxisConstraint>(*bodies[0], *bodies[1], frames[0], frames[1]);
    constraint_->takeSettings(*settings_);
    constraint_->setDriveLimitsAsForces((flags_ & ConstraintFlags::DriveLimitsAsForces) != 0);
    constraint_->setEnabled((flags_ & ConstraintFlags::Broken) == 0);
}

void BulletSixAxisJoint::setActors(Actor* actor0, Actor* actor1)
{
    // Out of the old world, made again for the new actors, into their world.
    actors_[0] = actor0;
    actors_[1] = actor1;
    host_.placeJoint(*this);
}

void BulletSixAxisJoint::setLocalPose(Side side, const Pose& pose)
{
    host_.changeJoint(*this, [&] {
        frames_[side] = pose;
        refreshFrames();
    });
}

void BulletSixAxisJoint::refreshFrames()
{
    if (constraint_ == nullptr) {
        return;
    }
    btTransform frames[2];
    for (int side = 0; side < 2; ++side) {
        Pose in;
        frames[side] = host_.jointBody(actors_[side], in) != nullptr ? bt(in) * bt(frames_[side]) : bt(frames_[side]);
    }
    constraint_->setFrames(frames[0], frames[1]);
}

void BulletSixAxisJoint::setBreakForce(float force, float torque)
{
    host_.changeJoint(*this, [&] {
        breakForce_ = force;
        breakTorque_ = torque;
    });
}

void BulletSixAxisJoint::setConstraintFlag(std::uint16_t flag, bool on)
{
    const std::uint16_t was = flags_;
    host_.changeJoint(*this, [&] {
        flags_ = std::uint16_t(on ? flags_ | flag : flags_ & ~flag);
        if (constraint_ != nullptr) {
            constraint_->setDriveLimitsAsForces((flags_ & ConstraintFlags::DriveLimitsAsForces) != 0);
            constraint_->setEnabled((flags_ & ConstraintFlags::Broken) == 0);
        }
    });
    if (((was ^ flags_) & ConstraintFlags::Collision) != 0) {
        // Whether the bodies collide is settled when the constraint enters the world.
        host_.placeJoint(*this);
    }
}

void BulletSixAxisJoint::change(const std::function<void(SixAxisConstraint&)>& edit)
{
    host_.changeJoint(*this, [&] {
        edit(*settings_);
        if (constraint_ != nullptr) {
            constraint_->takeSettings(*settings_);
        }
    });
}

void BulletSixAxisJoint::setMotion(JointAxis axis, Motion motion)
{
    if (std::size_t(axis) < 6) {
        change([&](SixAxisConstraint& c) { c.setMotion(axis, motion); });
    }
}

void BulletSixAxisJoint::setLinearLimit(const LinearLimit& limit)
{
    change([&](SixAxisConstraint& c) { c.setLinearLimit(limit); });
}

void BulletSixAxisJoint::setTwistLimit(const AngularLimitPair& limit)
{
    change([&](SixAxisConstraint& c) { c.setTwistLimit(limit); });
}

void BulletSixAxisJoint::setSwingLimit(const LimitCone& limit)
{
    change([&](SixAxisConstraint& c) { c.setSwingLimit(limit); });
}

void BulletSixAxisJoint::setDrive(DriveAxis axis, const Drive& drive)
{
    if (std::size_t(axis) < 5) {
        change([&](SixAxisConstraint& c) { c.setDrive(axis, drive); });
    }
}

void BulletSixAxisJoint::setDriveVelocity(const V3& linear, const V3& angular)
{
    change([&](SixAxisConstraint& c) { c.setDriveVelocity(bt(linear), bt(angular)); });
}

void BulletSixAxisJoint::actorEnded(Actor* actor)
{
    for (Actor*& mine : actors_) {
        mine = mine == actor ? nullptr : mine;
    }
    // Not re-made on the world: a joint whose actor ended holds nothing until it gets new ones.
    constraint_.reset();
}

bool BulletSixAxisJoint::checkBreak()
{
    if (constraint_ == nullptr || (flags_ & ConstraintFlags::Broken) != 0 || !constraint_->isEnabled()) {
        return false;
    }
    const bool broken = constraint_->appliedForce().length() > breakForce_ ||
                        constraint_->appliedTorque().length() > breakTorque_;
    if (broken) {
        flags_ |= ConstraintFlags::Broken;
        constraint_->setEnabled(false);
    }
    return broken;
}

} // namespace qz::platform::phys::bullet
