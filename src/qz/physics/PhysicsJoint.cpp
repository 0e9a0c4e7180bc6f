#include "qz/physics/PhysicsJoint.h"

#include "platform/phys/Actor.h"
#include "platform/phys/Joint.h"
#include "platform/phys/Sdk.h"
#include "platform/phys/World.h"
#include "qz/physics/PhysicsActor.h"
#include "qz/physics/PhysicsSceneHandle.h"

namespace qz::physics {

namespace phys = qz::platform::phys;

namespace {

/// The wrapper's actor when it is rigid; the world (null) otherwise.
phys::Actor* rigidOrWorld(PhysicsActor* actor)
{
    phys::Actor* pxActor = actor != nullptr ? actor->getPxActor() : nullptr;
    return pxActor != nullptr && pxActor->isRigid() ? pxActor : nullptr;
}

template <typename Create>
PhysicsJoint* createJoint(PhysicsSceneHandle* scene, PhysicsActor* actor0, const phys::Pose& frame0,
                          PhysicsActor* actor1, const phys::Pose& frame1, Create create)
{
    if (scene == nullptr || scene->getPxScene() == nullptr) {
        return nullptr;
    }
    phys::Joint* joint = create(scene->getPxScene()->sdk(), rigidOrWorld(actor0), frame0, rigidOrWorld(actor1), frame1);
    if (joint == nullptr) {
        return nullptr;
    }
    auto* wrapper = new PhysicsJoint(joint);
    joint->setConstraintFlag(phys::ConstraintFlags::DriveLimitsAsForces, false);
    return wrapper;
}

void wake(phys::Actor* actor)
{
    phys::Body* body = actor != nullptr ? actor->asBody() : nullptr;
    if (body != nullptr && !body->isKinematic()) {
        body->wakeUp();
    }
}

} // namespace

PhysicsJoint::PhysicsJoint(phys::Joint* joint) : m_joint(joint)
{
    m_joint->setUserData(this);
}

PhysicsJoint* PhysicsJoint::createD6(PhysicsSceneHandle* scene, PhysicsActor* actor0, const phys::Pose& frame0,
                                     PhysicsActor* actor1, const phys::Pose& frame1)
{
    return createJoint(scene, actor0, frame0, actor1, frame1,
                       [](phys::Sdk& sdk, phys::Actor* a0, const phys::Pose& f0, phys::Actor* a1,
                          const phys::Pose& f1) -> phys::Joint* { return sdk.createSixAxisJoint(a0, f0, a1, f1); });
}

PhysicsJoint* PhysicsJoint::createDistance(PhysicsSceneHandle* scene, PhysicsActor* actor0, const phys::Pose& frame0,
                                           PhysicsActor* actor1, const phys::Pose& frame1)
{
    return createJoint(scene, actor0, frame0, actor1, frame1,
                       [](phys::Sdk& sdk, phys::Actor* a0, const phys::Pose& f0, phys::Actor* a1,
                          const phys::Pose& f1) -> phys::Joint* { return sdk.createDistanceJoint(a0, f0, a1, f1); });
}

PhysicsJoint* PhysicsJoint::createSpherical(PhysicsSceneHandle* scene, PhysicsActor* actor0,
                                            const phys::Pose& frame0, PhysicsActor* actor1, const phys::Pose& frame1)
{
    return createJoint(scene, actor0, frame0, actor1, frame1,
                       [](phys::Sdk& sdk, phys::Actor* a0, const phys::Pose& f0, phys::Actor* a1,
                          const phys::Pose& f1) -> phys::Joint* { return sdk.createBallJoint(a0, f0, a1, f1); });
}

void PhysicsJoint::setActors(PhysicsActor* actor0, PhysicsActor* actor1)
{
    m_joint->setActors(actor0 != nullptr ? actor0->getPxActor() : nullptr,
                       actor1 != nullptr ? actor1->getPxActor() : nullptr);
}

void PhysicsJoint::getActors(PhysicsActor*& actor0, PhysicsActor*& actor1) const
{
    phys::Actor* a0 = nullptr;
    phys::Actor* a1 = nullptr;
    m_joint->actors(a0, a1);
    actor0 = PhysicsActor::fromPxActor(a0);
    actor1 = PhysicsActor::fromPxActor(a1);
}

void PhysicsJoint::release()
{
    phys::Actor* a0 = nullptr;
    phys::Actor* a1 = nullptr;
    m_joint->actors(a0, a1);
    wake(a0);
    wake(a1);
    m_joint->setUserData(nullptr);
    m_joint->release();
    delete this;
}

phys::SixAxisJoint* PhysicsJoint::getD6Joint() const
{
    return dynamic_cast<phys::SixAxisJoint*>(m_joint);
}

phys::DistanceJoint* PhysicsJoint::getDistanceJoint() const
{
    return dynamic_cast<phys::DistanceJoint*>(m_joint);
}

phys::BallJoint* PhysicsJoint::getSphericalJoint() const
{
    return dynamic_cast<phys::BallJoint*>(m_joint);
}

PhysicsJoint* PhysicsJoint::fromPxJoint(const phys::Joint* joint)
{
    return joint != nullptr ? static_cast<PhysicsJoint*>(joint->userData()) : nullptr;
}

} // namespace qz::physics
