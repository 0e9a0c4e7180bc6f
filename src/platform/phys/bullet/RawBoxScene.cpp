#include "platform/phys/bullet/RawBoxScene.h"

#include <btBulletDynamicsCommon.h>

#include <vector>

namespace qz::platform::phys::bullet {

struct RawBoxScene::Impl
{
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    btStaticPlaneShape plane{btVector3(0, 1, 0), 0};
    btBoxShape box{btVector3(0.5f, 0.5f, 0.5f)};
    std::unique_ptr<btRigidBody> ground;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
};

void RawBoxScene::boxPosition(int i, float& x, float& y, float& z)
{
    x = float(i % 10) * 1.5f;
    z = float((i / 10) % 10) * 1.5f;
    y = 1.0f + float(i / 100) * 1.5f;
}

RawBoxScene::RawBoxScene(int boxes) : impl_(std::make_unique<Impl>())
{
    impl_->world.setGravity(btVector3(0, -9.81f, 0));
    impl_->ground = std::make_unique<btRigidBody>(0.0f, nullptr, &impl_->plane);
    impl_->world.addRigidBody(impl_->ground.get());
    btVector3 inertia;
    impl_->box.calculateLocalInertia(1.0f, inertia);
    for (int i = 0; i < boxes; ++i) {
        float x;
        float y;
        float z;
        boxPosition(i, x, y, z);
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &impl_->box, inertia);
        info.m_startWorldTransform.setOrigin(btVector3(x, y, z));
        impl_->bodies.push_back(std::make_unique<btRigidBody>(info));
        // The layer's defaults for new bodies, so that both scenes settle alike.
        impl_->bodies.back()->setDamping(0.0f, 0.0488f);
        impl_->bodies.back()->setSleepingThresholds(0.1f, 0.1f);
        impl_->world.addRigidBody(impl_->bodies.back().get());
    }
}

RawBoxScene::~RawBoxScene()
{
    for (auto& body : impl_->bodies) {
        impl_->world.removeRigidBody(body.get());
    }
    impl_->world.removeRigidBody(impl_->ground.get());
}

void RawBoxScene::step(float dt)
{
    impl_->world.stepSimulation(dt, 0, dt);
}

float RawBoxScene::height(int i) const
{
    return float(impl_->bodies[std::size_t(i)]->getWorldTransform().getOrigin().y());
}

} // namespace qz::platform::phys::bullet
