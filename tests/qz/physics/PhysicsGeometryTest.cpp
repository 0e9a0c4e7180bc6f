#include "qz/physics/PhysicsBoxGeometry.h"
#include "qz/physics/PhysicsCapsuleGeometry.h"
#include "qz/physics/PhysicsConvexMeshGeometry.h"
#include "qz/physics/PhysicsSphereGeometry.h"
#include "qz/physics/PhysicsTriangleMeshGeometry.h"

#include <gtest/gtest.h>

#include <memory>

namespace qz::physics {
namespace {

namespace phys = qz::platform::phys;

TEST(PhysicsGeometryTest, EachKindAnswersItsTypeAndHandsOutItsEmbeddedValue)
{
    struct Case
    {
        phys::GeometryType type;
        bool hasObject;
    };
    const Case cases[] = {
        {phys::GeometryType::Sphere, true},      {phys::GeometryType::Plane, false},
        {phys::GeometryType::Capsule, true},     {phys::GeometryType::Box, true},
        {phys::GeometryType::ConvexMesh, true},  {phys::GeometryType::TriangleMesh, true},
        {phys::GeometryType::HeightField, false}, {phys::GeometryType::Invalid, false},
    };
    for (const Case& c : cases) {
        std::unique_ptr<PhysicsGeometry> object(PhysicsGeometry::createForType(c.type));
        ASSERT_EQ(object != nullptr, c.hasObject) << int(c.type);
        if (!object) {
            continue;
        }
        EXPECT_EQ(object->getGeometryType(), c.type);
        // The value lives inside the object: both accessors give the same address, no copy.
        const PhysicsGeometry& constant = *object;
        EXPECT_EQ(&constant.getPxGeometry(), &object->getPxGeometry());
        EXPECT_EQ(object->getPxGeometry().type, c.type);
        const auto* begin = reinterpret_cast<const char*>(object.get());
        const auto* value = reinterpret_cast<const char*>(&object->getPxGeometry());
        EXPECT_GE(value, begin);
        EXPECT_LT(value, begin + 64);
    }
}

TEST(PhysicsGeometryTest, ValueConstructionAndDefaults)
{
    EXPECT_EQ(PhysicsSphereGeometry(2.0f).get().radius, 2.0f);
    EXPECT_EQ(PhysicsSphereGeometry().get().radius, 0.0f);
    const PhysicsCapsuleGeometry capsule(0.5f, 1.5f);
    EXPECT_EQ(capsule.get().radius, 0.5f);
    EXPECT_EQ(capsule.get().halfHeight, 1.5f);
    EXPECT_EQ(PhysicsBoxGeometry(phys::V3{1, 2, 3}).get().halfExtents.z, 3.0f);

    const PhysicsTriangleMeshGeometry mesh;
    EXPECT_EQ(mesh.get().scale.scale.x, 1.0f);
    EXPECT_EQ(mesh.get().scale.rotation.w, 1.0f);
    EXPECT_EQ(mesh.get().flags, 0);
    EXPECT_EQ(mesh.get().mesh, nullptr);
    EXPECT_EQ(PhysicsConvexMeshGeometry().get().mesh, nullptr);
}

TEST(PhysicsGeometryTest, SetOnATriangleMeshCopiesMeshFlagsAndScale)
{
    auto* meshPointer = reinterpret_cast<phys::TriangleMesh*>(0x1000);
    const phys::TriangleMeshGeometry source(meshPointer, phys::MeshScale{{2, 3, 4}, {0, 0, 1, 0}},
                                            phys::TriangleMeshGeometry::DOUBLE_SIDED);
    PhysicsTriangleMeshGeometry object;
    object.setPxGeometry(source);
    EXPECT_EQ(object.get().mesh, meshPointer);
    EXPECT_EQ(object.get().flags, phys::TriangleMeshGeometry::DOUBLE_SIDED);
    EXPECT_EQ(object.get().scale.scale.y, 3.0f);
    EXPECT_EQ(object.get().scale.rotation.z, 1.0f);

    // A value of another kind is not written over the mesh's layout.
    object.setPxGeometry(phys::SphereGeometry(5.0f));
    EXPECT_EQ(object.getGeometryType(), phys::GeometryType::TriangleMesh);
    EXPECT_EQ(object.get().mesh, meshPointer);
}

} // namespace
} // namespace qz::physics
