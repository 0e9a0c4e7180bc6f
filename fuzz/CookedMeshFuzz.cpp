// Build and run (not part of the CMake build), after a clang build of the engine library:
//   cmake -S . -B /tmp/fuzzbuild -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang -DCMAKE_BUILD_TYPE= -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -g -O1"
//   cmake --build /tmp/fuzzbuild --target qzengine
//   clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -Isrc fuzz/CookedMeshFuzz.cpp -L/tmp/fuzzbuild -Wl,-rpath,/tmp/fuzzbuild -lqzengine -o /tmp/CookedMeshFuzz
//   /tmp/CookedMeshFuzz -max_total_time=180 -max_len=8192 /tmp/cooked-corpus
// The first byte picks the loader: even bytes the convex stream, odd ones the triangle stream;
// the rest is the stream, read in the pieces the later bytes of the first one choose. A mesh
// that loads is placed in a world and hit by a ray, so its shapes are built too.
#include "platform/phys/Actor.h"
#include "platform/phys/MemoryStreams.h"
#include "platform/phys/Shape.h"
#include "platform/phys/World.h"
#include "platform/phys/bullet/BulletPhysics.h"

#include <cstddef>
#include <cstdint>

namespace {

using namespace qz::platform::phys;

/// Hands out at most a few bytes per read, as a file read in pieces would.
class PiecewiseInput : public ByteInput
{
public:
    PiecewiseInput(const std::uint8_t* data, std::uint32_t size, std::uint32_t piece)
        : memory_(data, size), piece_(piece == 0 ? 1 : piece)
    {
    }
    std::uint32_t read(void* destination, std::uint32_t count) override
    {
        return memory_.read(destination, count < piece_ ? count : piece_);
    }

private:
    MemoryByteInput memory_;
    std::uint32_t piece_;
};

struct Physics
{
    Physics()
    {
        sdk = backEnd.createSdk(nullptr, nullptr);
        material = sdk->createMaterial(0.5f, 0.5f, 0.0f);
        world = sdk->createWorld(WorldDesc{});
    }
    bullet::BulletPhysics backEnd;
    Sdk* sdk;
    Material* material;
    World* world;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Physics physics;
    if (size == 0 || size > (1u << 20)) {
        return 0;
    }
    PiecewiseInput input(data + 1, std::uint32_t(size - 1), std::uint32_t(data[0] >> 1) * 3 + 1);
    Actor* actor = nullptr;
    if ((data[0] & 1) == 0) {
        if (ConvexMesh* mesh = physics.sdk->createConvexMesh(input)) {
            actor = physics.sdk->createDynamic(Pose{}, ConvexMeshGeometry(mesh, MeshScale{}), *physics.material, 1.0f,
                                               Pose{});
            mesh->release();
        }
    } else if (TriangleMesh* mesh = physics.sdk->createTriangleMesh(input)) {
        actor = physics.sdk->createStatic(Pose{}, TriangleMeshGeometry(mesh, MeshScale{}, 0), *physics.material, Pose{});
        mesh->release();
    }
    if (actor != nullptr) {
        physics.world->add(*actor);
        QueryHit hit;
        physics.world->raycast(V3{0, 100, 0}, V3{0, -1, 0}, 200.0f, 0, QueryFilter{}, nullptr, &hit, 1);
        actor->release();
    }
    return 0;
}
