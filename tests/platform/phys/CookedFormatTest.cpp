// The cooked mesh streams: the cooker's output loads back, and the loaders refuse every
// malformed input without reading or allocating past what the stream holds.

#include "platform/phys/Actor.h"
#include "platform/phys/MemoryStreams.h"
#include "platform/phys/Shape.h"
#include "platform/phys/bullet/BulletPhysics.h"
#include "platform/phys/bullet/CookedFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace qz::platform::phys::bullet {
namespace {

std::vector<V3> spherePoints(int n)
{
    // A Fibonacci spiral: n points spread evenly over the unit sphere.
    std::vector<V3> points;
    const float golden = 3.14159265f * (3.0f - std::sqrt(5.0f));
    for (int i = 0; i < n; ++i) {
        const float y = 1.0f - 2.0f * (float(i) + 0.5f) / float(n);
        const float r = std::sqrt(1.0f - y * y);
        points.push_back(V3{r * std::cos(golden * float(i)), y, r * std::sin(golden * float(i))});
    }
    return points;
}

class CookedFormatTest : public ::testing::Test
{
protected:
    void SetUp() override { sdk = backEnd.createSdk(nullptr, nullptr); }
    void TearDown() override { sdk->release(); }

    std::vector<std::uint8_t> convexBytes(std::uint32_t count, float value = 1.0f)
    {
        std::vector<std::uint8_t> bytes = {'Q', 'Z', 'C', 'X', 1, 0, 0, 0};
        for (int i = 0; i < 4; ++i) {
            bytes.push_back(std::uint8_t(count >> (8 * i)));
        }
        for (std::uint32_t i = 0; i < count * 3; ++i) {
            std::uint8_t f[4];
            std::memcpy(f, &value, 4);
            bytes.insert(bytes.end(), f, f + 4);
        }
        return bytes;
    }

    bool loadsConvex(const std::vector<std::uint8_t>& bytes)
    {
        MemoryByteInput in(bytes.data(), std::uint32_t(bytes.size()));
        ConvexMesh* mesh = sdk->createConvexMesh(in);
        if (mesh != nullptr) {
            mesh->release();
        }
        return mesh != nullptr;
    }

    bool loadsTriangles(const std::vector<std::uint8_t>& bytes)
    {
        MemoryByteInput in(bytes.data(), std::uint32_t(bytes.size()));
        TriangleMesh* mesh = sdk->createTriangleMesh(in);
        if (mesh != nullptr) {
            mesh->release();
        }
        return mesh != nullptr;
    }

    BulletPhysics backEnd;
    Sdk* sdk = nullptr;
};

TEST_F(CookedFormatTest, ThousandSpherePointsCookToAtMost256VerticesThatLoadBack)
{
    const std::vector<V3> points = spherePoints(1000);
    MemoryByteOutput out;
    ASSERT_TRUE(sdk->cooker().cookConvex(points.data(), sizeof(V3), 1000, 256, out));
    MemoryByteInput in(out.bytes().data(), std::uint32_t(out.bytes().size()));
    ConvexMesh* mesh = sdk->createConvexMesh(in);
    ASSERT_NE(mesh, nullptr);
    EXPECT_LE(mesh->vertexCount(), 256u);
    EXPECT_GE(mesh->vertexCount(), 200u);

    // The reduced hull still fills most of the sphere: a unit ball of it resting on a plane
    // stands at about its radius.
    const float volume = 4.0f / 3.0f * 3.14159265f;
    Material* material = sdk->createMaterial(0.5f, 0.5f, 0.0f);
    Body* body = sdk->createDynamic(Pose{}, ConvexMeshGeometry(mesh, MeshScale{}), *material, 1.0f, Pose{});
    ASSERT_NE(body, nullptr);
    EXPECT_NEAR(body->mass(), volume, 0.05f * volume);
    mesh->release();
    body->release();
    material->release();

    // A smaller limit is kept too.
    MemoryByteOutput small;
    ASSERT_TRUE(sdk->cooker().cookConvex(points.data(), sizeof(V3), 1000, 16, small));
    ConvexData data;
    MemoryByteInput again(small.bytes().data(), std::uint32_t(small.bytes().size()));
    ASSERT_TRUE(readConvex(again, data));
    EXPECT_EQ(data.vertices.size(), 16u);
}

TEST_F(CookedFormatTest, ConvexLoaderRefusesMalformedStreams)
{
    EXPECT_TRUE(loadsConvex(convexBytes(4)));
    EXPECT_TRUE(loadsConvex(convexBytes(256)));
    std::vector<std::uint8_t> badMagic = convexBytes(4);
    badMagic[0] = 'N';
    std::vector<std::uint8_t> badVersion = convexBytes(4);
    badVersion[4] = 2;
    std::vector<std::uint8_t> truncated = convexBytes(4);
    truncated.resize(truncated.size() - 1);
    std::vector<std::uint8_t> huge = convexBytes(0);
    huge[8] = huge[9] = huge[10] = huge[11] = 0xff;
    const std::vector<std::uint8_t> refused[] = {
        badMagic, badVersion, truncated, convexBytes(0), convexBytes(257), huge,
        convexBytes(4, std::numeric_limits<float>::quiet_NaN()), convexBytes(4, std::numeric_limits<float>::infinity()),
        {}, {'Q', 'Z', 'C'}};
    for (const auto& bytes : refused) {
        EXPECT_FALSE(loadsConvex(bytes)) << bytes.size();
    }
    // A PhysX-cooked file (another magic) fails the same way.
    EXPECT_FALSE(loadsConvex({'N', 'X', 'S', 0x01, 'C', 'V', 'X', 'M', 0, 0, 0, 0}));
}

TEST_F(CookedFormatTest, TriangleStreamsRoundTripAndBadIndicesAreRefused)
{
    const V3 points[] = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}};
    const std::uint16_t indices16[] = {0, 1, 2, 1, 3, 2};
    const std::uint32_t indices32[] = {0, 1, 2, 1, 3, 2};
    for (bool small : {true, false}) {
        MemoryByteOutput out;
        ASSERT_TRUE(sdk->cooker().cookTriangleMesh(points, sizeof(V3), 4,
                                                   small ? static_cast<const void*>(indices16) : indices32, small, 2,
                                                   out));
        MemoryByteInput in(out.bytes().data(), std::uint32_t(out.bytes().size()));
        TriangleMesh* mesh = sdk->createTriangleMesh(in);
        ASSERT_NE(mesh, nullptr);
        EXPECT_EQ(mesh->vertexCount(), 4u);
        EXPECT_EQ(mesh->triangleCount(), 2u);
        mesh->release();
    }
    const std::uint32_t badIndices[] = {0, 1, 4};
    MemoryByteOutput refused;
    EXPECT_FALSE(sdk->cooker().cookTriangleMesh(points, sizeof(V3), 4, badIndices, false, 1, refused));

    TriangleData mesh;
    mesh.vertices.assign(points, points + 4);
    mesh.indices.assign(indices32, indices32 + 6);
    MemoryByteOutput good;
    ASSERT_TRUE(writeTriangles(mesh, good));
    const std::vector<std::uint8_t> bytes = good.bytes();
    EXPECT_TRUE(loadsTriangles(bytes));
    auto with = [&bytes](std::size_t at, std::uint8_t value) {
        std::vector<std::uint8_t> changed = bytes;
        changed[at] = value;
        return changed;
    };
    const std::size_t firstIndex = 16 + 4 * 12;
    std::vector<std::uint8_t> truncated = bytes;
    truncated.pop_back();
    std::vector<std::uint8_t> nan = bytes;
    const float notANumber = std::numeric_limits<float>::quiet_NaN();
    std::memcpy(nan.data() + 16, &notANumber, 4);
    const std::vector<std::uint8_t> refusedStreams[] = {
        with(0, 'X'),         with(4, 9),   with(6, 0x3), // magic, version, unknown flags
        with(8, 0),           with(12, 0),                // vertex count, triangle count 0
        with(11, 0x10),       with(15, 0x10),             // counts far beyond the bytes left
        with(firstIndex, 4),  truncated,    nan};         // an index at the vertex count
    for (const auto& changed : refusedStreams) {
        EXPECT_FALSE(loadsTriangles(changed));
    }
}

} // namespace
} // namespace qz::platform::phys::bullet
