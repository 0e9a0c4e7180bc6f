#pragma once

#include "platform/phys/EngineHooks.h"
#include "platform/phys/Types.h"

#include <cstdint>
#include <vector>

namespace qz::platform::phys::bullet {

// The cooked mesh streams, little-endian:
// - convex: "QZCX", u16 version 1, u16 0, u32 n (1 to 256), n x 3 f32;
// - triangles: "QZTM", u16 version 1, u16 flags (bit 0: 16-bit indices), u32 vertex count,
//   u32 triangle count, the vertices (3 f32 each), then 3 indices per triangle.
// Readers trust nothing: a bad magic or version, a count of 0 (or, for convex, over 256), a
// stream that ends before its counts are met, an index at or past the vertex count and a
// vertex that is not finite are all refused. Storage grows only as bytes actually arrive.

constexpr std::uint16_t COOKED_VERSION = 1;
constexpr std::uint32_t MAX_CONVEX_VERTICES = 256;
/// Flag of the triangle stream: indices are 16-bit.
constexpr std::uint16_t TRIANGLES_16BIT = 0x1;

struct ConvexData
{
    std::vector<V3> vertices;
};

struct TriangleData
{
    std::vector<V3> vertices;
    /// Three per triangle.
    std::vector<std::uint32_t> indices;
};

bool writeConvex(const std::vector<V3>& vertices, ByteOutput& out);
/// Writes 16-bit indices when every index fits.
bool writeTriangles(const TriangleData& mesh, ByteOutput& out);

bool readConvex(ByteInput& in, ConvexData& mesh);
bool readTriangles(ByteInput& in, TriangleData& mesh);

/// The hull points of a point cloud reduced to at most limit vertices: the farthest point from
/// the centre first, then each time the point farthest from all chosen ones.
std::vector<V3> reduceToFarthest(const std::vector<V3>& points, std::uint32_t limit);

} // namespace qz::platform::phys::bullet
