#include "platform/phys/RotationBoundary.h"
#include "qz/physics/PhysicsShape.h"
#include "qz/physics/PhysicsWrapperWorld.h"

#include <gtest/gtest.h>

namespace qz::physics::test {
namespace {

using PhysicsShapeTest = PhysicsWrapperWorld;

TEST_F(PhysicsShapeTest, GeometryObjectFollowsTheShapesKind)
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

TEST_F(PhysicsShapeTest, ShapeMaterialsAndOverlapUseTheShapesWorldPose)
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

} // namespace
} // namespace qz::physics::test
