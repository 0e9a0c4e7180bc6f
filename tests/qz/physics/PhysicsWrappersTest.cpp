#include "platform/phys/Actor.h"
#include "platform/phys/Controller.h"
#include "platform/phys/Joint.h"
#include "platform/phys/RecordingWorld.h"
#include "platform/phys/RotationBoundary.h"
#include "qz/physics/PhysicsActor.h"
#include "qz/physics/PhysicsConstraint.h"
#include "qz/physics/PhysicsController.h"
#include "qz/physics/PhysicsGeometry.h"
#include "qz/physics/PhysicsJoint.h"
#include "qz/physics/PhysicsMaterialHandle.h"
#include "qz/physics/PhysicsSceneHandle.h"
#include "qz/physics/PhysicsShape.h"

#include <gtest/gtest.h>

namespace qz::physics {
namespace {

namespace phys = qz::platform::phys;

class PhysicsWrappersTest : public phys::test::RecordingWorld
{
protected:
    void SetUp() override
    {
        RecordingWorld::SetUp();
        scene = std::make_unique<PhysicsSceneHandle>(world);
        materialHandle = PhysicsMaterialHandle::create(scene.get(), 0.5f, 0.5f, 0.0f);
        ASSERT_NE(materialHandle, nullptr);
    }

    void TearDown() override
    {
        materialHandle->release();
        RecordingWorld::TearDown();
    }

    PhysicsActor* dynamicBox()
    {
        PhysicsActor* actor = PhysicsActor::createDynamic(scene.get(), phys::Pose{}, &box, materialHandle, 1.0f,
                                                          phys::Pose{});
        scene->addActor(*actor);
        return actor;
    }

    std::unique_ptr<PhysicsSceneHandle> scene;
    PhysicsMaterialHandle* materialHandle = nullptr;
    PhysicsBoxGeometry box{phys::V3{1.0f, 1.0f, 1.0f}};
    PhysicsSphereGeometry sphere{0.5f};
};

TEST_F(PhysicsWrappersTest, ActorWrapsItsShapesInOrderAndCopiesThemWithNullPadding)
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

TEST_F(PhysicsWrappersTest, ReleasingTheMiddleShapeKeepsTheOthersInOrder)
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

TEST_F(PhysicsWrappersTest, GeometryObjectFollowsTheShapesKind)
{
    PhysicsActor* actor = dynamicBox();
    PhysicsShape* shape = nullptr;
    actor->getShapes(&shape, 1);
    PhysicsGeometry* first = shape->getGeometry();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getGeometryType(), phys::GeometryType::Box);
    EXPECT_EQ(shape->getGeometry(), first);

    shape->setGeometry(sphere);
    PhysicsGeometry* now = shape->getGeometry();
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->getGeometryType(), phys::GeometryType::Sphere);
    EXPECT_EQ(static_cast<PhysicsSphereGeometry*>(now)->get().radius, 0.5f);
    actor->release();

    PhysicsActor* plane = PhysicsActor::createPlane(scene.get(), phys::V3{0.0f, 1.0f, 0.0f}, 0.0f, materialHandle);
    ASSERT_NE(plane, nullptr);
    PhysicsShape* planeShape = nullptr;
    ASSERT_EQ(plane->getShapes(&planeShape, 1), 1u);
    EXPECT_EQ(planeShape->getGeometry(), nullptr);
    plane->release();
}

TEST_F(PhysicsWrappersTest, FluidActorHasNoShapes)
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

TEST_F(PhysicsWrappersTest, JointToNothingOrANonRigidActorJoinsTheWorld)
{
    PhysicsActor* body = dynamicBox();
    PhysicsActor* fluid = PhysicsActor::createParticleFluid(scene.get(), 10);
    for (PhysicsActor* second : {static_cast<PhysicsActor*>(nullptr), fluid}) {
        recording.clearLog();
        PhysicsJoint* joint = PhysicsJoint::createD6(scene.get(), body, phys::Pose{}, second, phys::Pose{});
        ASSERT_NE(joint, nullptr);
        EXPECT_EQ(linesOf("Sdk::createSixAxisJoint")[0].substr(0, 41), "Sdk::createSixAxisJoint - actor#1 q=(0,0,");
        EXPECT_NE(linesOf("Sdk::createSixAxisJoint")[0].find("null"), std::string::npos);
        EXPECT_EQ(joint->getPxJoint()->constraintFlags() & phys::ConstraintFlags::DriveLimitsAsForces, 0);
        EXPECT_EQ(joint->getPxJoint()->userData(), joint);
        EXPECT_NE(joint->getD6Joint(), nullptr);
        EXPECT_EQ(joint->getDistanceJoint(), nullptr);
        PhysicsActor* a0 = nullptr;
        PhysicsActor* a1 = fluid;
        joint->getActors(a0, a1);
        EXPECT_EQ(a0, body);
        EXPECT_EQ(a1, nullptr);
        joint->release();
        // Releasing wakes the dynamic body first.
        EXPECT_EQ(linesOf("Body::wakeUp").size(), 1u);
    }
    fluid->release();
    body->release();
}

TEST_F(PhysicsWrappersTest, FailedCreationsAnswerNullSilently)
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

TEST_F(PhysicsWrappersTest, UserDataIsClearedWhenTheWrapperGoes)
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

TEST_F(PhysicsWrappersTest, ReleaseClearsUserDataBeforeTheObjectGoes)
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

TEST_F(PhysicsWrappersTest, ShapeMaterialsAndOverlapUseTheShapesWorldPose)
{
    PhysicsActor* actor = PhysicsActor::createStatic(
        scene.get(), phys::toPhys(qz::math::Vec3<float>(1.0f, 0.0f, 0.0f), qz::math::Quaternion<float>()), &box,
        materialHandle, phys::Pose{{}, {0.0f, 0.0f, 2.0f}});
    PhysicsShape* shape = nullptr;
    actor->getShapes(&shape, 1);
    PhysicsMaterialHandle* materials[1] = {materialHandle};
    EXPECT_EQ(shape->getMaterials(materials), 0u);
    EXPECT_EQ(materials[0], nullptr);
    shape->setMaterial(materialHandle);
    EXPECT_EQ(shape->getMaterials(materials), 1u);
    EXPECT_EQ(materials[0], materialHandle);

    recording.setGeometryOverlap(true);
    EXPECT_TRUE(shape->overlaps(sphere, phys::Pose{}));
    EXPECT_EQ(linesOf("Sdk::overlap")[0], "Sdk::overlap - box(1,1,1) q=(0,0,0,1) p=(1,0,2) sphere(0.5) "
                                          "q=(0,0,0,1) p=(0,0,0) -> true");
    actor->release();
}

TEST_F(PhysicsWrappersTest, ControllerWrapsItsOwnActor)
{
    phys::ControllerManager* manager = world->createControllerManager();
    auto* controller = new PhysicsController(manager->create(phys::ControllerDesc{}));
    ASSERT_NE(controller->getActor(), nullptr);
    phys::Actor* pxActor = controller->getActor()->getPxActor();
    EXPECT_EQ(pxActor, controller->getPxController()->actor());
    EXPECT_EQ(pxActor->userData(), controller->getActor());
    controller->release();
    EXPECT_EQ(linesOf("Controller::release").size(), 1u);
    manager->release();
}

} // namespace
} // namespace qz::physics
