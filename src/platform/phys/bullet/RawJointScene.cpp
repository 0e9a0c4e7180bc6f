#include "platform/phys/bullet/RawJointScene.h"

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>
#include <btBulletDynamicsCommon.h>

#include <vector>

namespace qz::platform::phys::bullet {

struct RawJointScene::Impl
{
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    btBoxShape box{btVector3(0.5f, 0.5f, 0.5f)};
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btGeneric6DofSpring2Constraint>> joints;
    int links = 0;
};

void RawJointScene::boxPosition(int chain, int i, float& x, float& y, float& z)
{
    x = float(i) * SPACING;
    y = 10.0f;
    z = float(chain) * 3.0f;
}

RawJointScene::RawJointScene(int chains, int links) : impl_(std::make_unique<Impl>())
{
    impl_->links = links;
    impl_->world.setGravity(btVector3(0, -9.81f, 0));
    btVector3 inertia;
    impl_->box.calculateLocalInertia(1.0f, inertia);
    const btTransform half(btQuaternion::getIdentity(), btVector3(SPACING / 2, 0, 0));
    for (int c = 0; c < chains; ++c) {
        btRigidBody* previous = nullptr;
        for (int i = 0; i < links; ++i) {
            float x;
            float y;
            float z;
            boxPosition(c, i, x, y, z);
            btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &impl_->box, inertia);
            info.m_startWorldTransform.setOrigin(btVector3(x, y, z));
            impl_->bodies.push_back(std::make_unique<btRigidBody>(info));
            btRigidBody* body = impl_->bodies.back().get();
            body->setDamping(0.0f, 0.0488f);
            impl_->world.addRigidBody(body);
            // Every axis of Bullet's six-axis constraint is locked by default.
            if (previous == nullptr) {
                impl_->joints.push_back(std::make_unique<btGeneric6DofSpring2Constraint>(
                    *body, btTransform::getIdentity()));
            } else {
                impl_->joints.push_back(
                    std::make_unique<btGeneric6DofSpring2Constraint>(*previous, *body, half, half.inverse()));
            }
            impl_->world.addConstraint(impl_->joints.back().get(), true);
            previous = body;
        }
    }
}

RawJointScene::~RawJointScene()
{
    for (auto& joint : impl_->joints) {
        impl_->world.removeConstraint(joint.get());
    }
    for (auto& body : impl_->bodies) {
        impl_->world.removeRigidBody(body.get());
    }
}

void RawJointScene::step(float dt)
{
    impl_->world.stepSimulation(dt, 0, dt);
}

float RawJointScene::tipHeight() const
{
    return float(impl_->bodies[std::size_t(impl_->links - 1)]->getWorldTransform().getOrigin().y());
}

} // namespace qz::platform::phys::bullet
