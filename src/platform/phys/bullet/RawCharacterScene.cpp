#include "platform/phys/bullet/RawCharacterScene.h"

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletDynamics/Character/btKinematicCharacterController.h>
#include <btBulletDynamicsCommon.h>

#include <vector>

namespace qz::platform::phys::bullet {

struct RawCharacterScene::Impl
{
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btGhostPairCallback ghostPairs;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    btStaticPlaneShape plane{btVector3(0, 1, 0), 0};
    btBoxShape box{btVector3(0.5f, 0.5f, 0.5f)};
    btCapsuleShape capsule{0.5f, 1.0f};
    std::unique_ptr<btRigidBody> ground;
    std::vector<std::unique_ptr<btRigidBody>> boxes;
    std::vector<std::unique_ptr<btPairCachingGhostObject>> ghosts;
    std::vector<std::unique_ptr<btKinematicCharacterController>> characters;
};

void RawCharacterScene::boxPosition(int i, float& x, float& y, float& z)
{
    x = float(i % 20) * 4.0f + 1.0f;
    z = float(i / 20) * 4.0f + 1.0f;
    y = 0.5f;
}

void RawCharacterScene::characterPosition(int i, float& x, float& y, float& z)
{
    x = float(i % 25) * 2.0f;
    z = float(i / 25) * 2.0f;
    y = 1.1f;
}

RawCharacterScene::RawCharacterScene(int boxes, int characters) : impl_(std::make_unique<Impl>())
{
    Impl& s = *impl_;
    s.broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&s.ghostPairs);
    s.world.setGravity(btVector3(0, -9.81f, 0));
    s.ground = std::make_unique<btRigidBody>(0.0f, nullptr, &s.plane);
    s.world.addRigidBody(s.ground.get());
    for (int i = 0; i < boxes; ++i) {
        float x;
        float y;
        float z;
        boxPosition(i, x, y, z);
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, &s.box);
        info.m_startWorldTransform.setOrigin(btVector3(x, y, z));
        s.boxes.push_back(std::make_unique<btRigidBody>(info));
        s.world.addRigidBody(s.boxes.back().get());
    }
    for (int i = 0; i < characters; ++i) {
        float x;
        float y;
        float z;
        characterPosition(i, x, y, z);
        auto ghost = std::make_unique<btPairCachingGhostObject>();
        ghost->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(x, y, z)));
        ghost->setCollisionShape(&s.capsule);
        ghost->setCollisionFlags(btCollisionObject::CF_CHARACTER_OBJECT);
        auto character = std::make_unique<btKinematicCharacterController>(ghost.get(), &s.capsule, 0.5f,
                                                                           btVector3(0, 1, 0));
        character->setGravity(btVector3(0, -9.81f, 0));
        s.world.addCollisionObject(ghost.get(), btBroadphaseProxy::CharacterFilter,
                                   btBroadphaseProxy::StaticFilter | btBroadphaseProxy::DefaultFilter);
        s.ghosts.push_back(std::move(ghost));
        s.characters.push_back(std::move(character));
    }
}

RawCharacterScene::~RawCharacterScene()
{
    for (auto& ghost : impl_->ghosts) {
        impl_->world.removeCollisionObject(ghost.get());
    }
    for (auto& box : impl_->boxes) {
        impl_->world.removeRigidBody(box.get());
    }
    impl_->world.removeRigidBody(impl_->ground.get());
}

void RawCharacterScene::move(float vx, float vz, float dt)
{
    for (auto& character : impl_->characters) {
        character->setWalkDirection(btVector3(vx * dt, 0, vz * dt));
        character->updateAction(&impl_->world, dt);
    }
}

float RawCharacterScene::height(int i) const
{
    return float(impl_->ghosts[std::size_t(i)]->getWorldTransform().getOrigin().y());
}

} // namespace qz::platform::phys::bullet
