#include "platform/phys/Actor.h"
#include "platform/phys/Joint.h"
#include "qz/physics/PhysicsActor.h"
#include "qz/physics/PhysicsConstraint.h"
#include "qz/physics/PhysicsJoint.h"
#include "qz/physics/PhysicsShape.h"
#include "qz/physics/PhysicsWrapperWorld.h"

#include <gtest/gtest.h>

namespace qz::physics::test {
namespace {

using PhysicsActorTest = PhysicsWrapperWorld;

TEST_F(PhysicsActorTest, ActorWrapsItsShapesInOrderAndCopiesThemWithNullPadding)
{
    PhysicsActor* actor = dynamicBox();
    ASSERT_NE(actor, nullptr);
    PhysicsShape* second = actor->createShape(sphere, *materialHandle, phys::Pose{{}, {0.0f, 2.0f, 0.0f}});
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(linesOf("Actor::createShape")[0],
              "Actor::createShape - actor#1 sphere(0.5) material=material#2 flags=11 -> shape#2");
    EXPECT_EQ(linesOf("Shape::setLocalPose").back(), "Shape::setLocalPose - shape#2 q=(0,0,0,1) p=(0,2,0)");

    PhysicsShape* buffer[4] = {nullptr, nullptr, second, second};
    EXPECT_EQ(actor->getShapes(buffer, 4), 2u);
    EXPECT_NE(buffer[0], nullptr);
    EXPECT_EQ(buffer[1], second);
    EXPECT_EQ(buffer[2], nullptr);
    EXPECT_EQ(buffer[3], nullptr);
    EXPECT_EQ(buffer[0]->getActor(), actor);
    EXPECT_EQ(actor->getPxActor()->userData(), actor);
    EXPECT_EQ(second->getPxShape()->userData(), second);
    EXPECT_EQ(PhysicsShape::fromPxShape(second->getPxShape()), second);
    actor->release();
    EXPECT_EQ(world->actorCount(std::uint8_t(phys::ActorKind::Dynamic)), 0u);
}

TEST_F(PhysicsActorTest, ReleasingTheMiddleShapeKeepsTheOthersInOrder)
{
    PhysicsActor* actor = dynamicBox();
    PhysicsShape* first = nullptr;
    actor->getShapes(&first, 1);
    PhysicsShape* middle = actor->createShape(sphere, *materialHandle, phys::Pose{});
    PhysicsShape* last = actor->createShape(box, *materialHandle, phys::Pose{});

    PhysicsActor* other = dynamicBox();
    PhysicsShape* stranger = nullptr;
    other->getShapes(&stranger, 1);
    actor->releaseShape(stranger); // not this actor's: left alone
    EXPECT_EQ(other->getNbShapes(), 1u);

    middle->release();
    PhysicsShape* shapes[3] = {};
    EXPECT_EQ(actor->getShapes(shapes, 3), 2u);
    EXPECT_EQ(shapes[0], first);
    EXPECT_EQ(shapes[1], last);
    EXPECT_EQ(actor->getPxActor()->shapeCount(), 2u);
    EXPECT_EQ(linesOf("Actor::detachShape"), (std::vector<std::string>{"Actor::detachShape - actor#1 shape#2"}));
    other->release();
    actor->release();
}

TEST_F(PhysicsActorTest, FluidActorHasNoShapes)
{
    PhysicsActor* fluid = PhysicsActor::createParticleFluid(scene.get(), 100);
    ASSERT_NE(fluid, nullptr);
    EXPECT_NE(fluid->getParticleFluid(), nullptr);
    PhysicsShape* buffer[2] = {reinterpret_cast<PhysicsShape*>(1), reinterpret_cast<PhysicsShape*>(1)};
    EXPECT_EQ(fluid->getShapes(buffer, 2), 0u);
    EXPECT_EQ(buffer[0], nullptr);
    EXPECT_EQ(buffer[1], nullptr);
    fluid->release();
}

TEST_F(PhysicsActorTest, UserDataIsClearedWhenTheWrapperGoes)
{
    PhysicsActor* actor = dynamicBox();
    phys::Actor* pxActor = actor->getPxActor();
    phys::Shape* pxShape = nullptr;
    pxActor->shapes(&pxShape, 1);
    EXPECT_NE(pxShape->userData(), nullptr);
    // Destruction without release leaves the physics objects, no longer pointing at it.
    delete actor;
    EXPECT_EQ(pxActor->userData(), nullptr);
    EXPECT_EQ(pxShape->userData(), nullptr);
    pxActor->release();
}

TEST_F(PhysicsActorTest, ReleaseClearsUserDataBeforeTheObjectGoes)
{
    PhysicsActor* actor = dynamicBox();
    PhysicsShape* extra = actor->createShape(sphere, *materialHandle, phys::Pose{});
    PhysicsJoint* joint = PhysicsJoint::createSpherical(scene.get(), actor, phys::Pose{}, nullptr, phys::Pose{});
    ASSERT_NE(joint, nullptr);
    recording.clearLog();
    extra->release();
    joint->release();
    actor->release();
    const std::vector<std::string> expected = {
        "Shape::setUserData - shape#2 null",
        "Actor::detachShape - actor#1 shape#2",
        "Joint::actors - joint#1 -> actor#1 null",
        "Body::wakeUp - actor#1",
        "Joint::setUserData - joint#1 null",
        "Joint::release - joint#1",
        "Shape::setUserData - shape#1 null",
        "Actor::setUserData - actor#1 null",
        "Actor::release - actor#1",
    };
    std::vector<std::string> calls;
    for (const std::string& line : recording.log()) {
        // Whether the body is kinematic is read on the way; that is not what is checked.
        if (line.find("isKinematic") == std::string::npos) {
            calls.push_back(line);
        }
    }
    EXPECT_EQ(calls, expected);
}

TEST_F(PhysicsActorTest, FailedCreationsAnswerNullSilently)
{
    const char* failures[] = {"Sdk::createStatic", "Sdk::createDynamic", "Sdk::createKinematic",
                              "Sdk::createPlane",  "Sdk::createSixAxisJoint", "Sdk::createMaterial",
                              "Sdk::createParticleFluid", "Sdk::createCustomConstraint"};
    for (const char* operation : failures) {
        recording.failNext(operation);
    }
    EXPECT_EQ(PhysicsActor::createStatic(scene.get(), phys::Pose{}, &box, materialHandle, phys::Pose{}), nullptr);
    EXPECT_EQ(PhysicsActor::createDynamic(scene.get(), phys::Pose{}, &box, materialHandle, 1.0f, phys::Pose{}),
              nullptr);
    EXPECT_EQ(PhysicsActor::createKinematic(scene.get(), phys::Pose{}, &box, materialHandle, 1.0f, phys::Pose{}),
              nullptr);
    EXPECT_EQ(PhysicsActor::createPlane(scene.get(), phys::V3{0, 1, 0}, 0.0f, materialHandle), nullptr);
    EXPECT_EQ(PhysicsJoint::createD6(scene.get(), nullptr, phys::Pose{}, nullptr, phys::Pose{}), nullptr);
    EXPECT_EQ(PhysicsMaterialHandle::create(scene.get(), 1.0f, 1.0f, 0.0f), nullptr);
    EXPECT_EQ(PhysicsActor::createParticleFluid(scene.get(), 10), nullptr);
    struct NoRows : phys::RowGenerator
    {
        void* data() override { return nullptr; }
        std::uint32_t generate(phys::Row*, phys::V3&, std::uint32_t, const void*, const phys::Pose&,
                               const phys::Pose&) override
        {
            return 0;
        }
        void onRelease() override {}
    } rows;
    EXPECT_EQ(PhysicsConstraint::create(scene.get(), nullptr, nullptr, rows, 16), nullptr);
    // Missing inputs refuse the same way.
    EXPECT_EQ(PhysicsActor::createStatic(scene.get(), phys::Pose{}, nullptr, materialHandle, phys::Pose{}), nullptr);
    EXPECT_EQ(PhysicsActor::createStatic(nullptr, phys::Pose{}, &box, materialHandle, phys::Pose{}), nullptr);

    PhysicsConstraint* constraint = PhysicsConstraint::create(scene.get(), nullptr, nullptr, rows, 16);
    ASSERT_NE(constraint, nullptr);
    constraint->release();
}

} // namespace
} // namespace qz::physics::test
