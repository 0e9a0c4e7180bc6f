#include "platform/phys/bullet/CookedFormat.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>

namespace qz::platform::phys::bullet {

namespace {

constexpr char CONVEX_MAGIC[4] = {'Q', 'Z', 'C', 'X'};
constexpr char TRIANGLE_MAGIC[4] = {'Q', 'Z', 'T', 'M'};
/// Elements read per call, so that a stream claiming more than it holds costs little.
constexpr std::uint32_t CHUNK = 1024;

void put16(std::uint8_t* at, std::uint16_t v)
{
    at[0] = std::uint8_t(v);
    at[1] = std::uint8_t(v >> 8);
}

void put32(std::uint8_t* at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) {
        at[i] = std::uint8_t(v >> (8 * i));
    }
}

std::uint16_t get16(const std::uint8_t* at)
{
    return std::uint16_t(at[0] | (at[1] << 8));
}

std::uint32_t get32(const std::uint8_t* at)
{
    return std::uint32_t(at[0]) | (std::uint32_t(at[1]) << 8) | (std::uint32_t(at[2]) << 16) |
           (std::uint32_t(at[3]) << 24);
}

float getFloat(const std::uint8_t* at)
{
    const std::uint32_t bits = get32(at);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void putFloat(std::uint8_t* at, float value)
{
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    put32(at, bits);
}

bool readAll(ByteInput& in, void* destination, std::uint32_t count)
{
    auto* bytes = static_cast<std::uint8_t*>(destination);
    while (count > 0) {
        const std::uint32_t got = in.read(bytes, count);
        if (got == 0 || got > count) {
            return false;
        }
        bytes += got;
        count -= got;
    }
    return true;
}

bool finite(const V3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

/// Reads count vertices, growing the list one chunk at a time; false on a short stream or a
/// vertex that is not finite.
bool readVertices(ByteInput& in, std::uint32_t count, std::vector<V3>& vertices)
{
    std::uint8_t buffer[CHUNK * 12];
    for (std::uint32_t done = 0; done < count;) {
        const std::uint32_t n = std::min(CHUNK, count - done);
        if (!readAll(in, buffer, n * 12)) {
            return false;
        }
        for (std::uint32_t i = 0; i < n; ++i) {
            const V3 v{getFloat(buffer + i * 12), getFloat(buffer + i * 12 + 4), getFloat(buffer + i * 12 + 8)};
            if (!finite(v)) {
                return false;
            }
            vertices.push_back(v);
        }
        done += n;
    }
    return true;
}

bool writeVertices(const std::vector<V3>& vertices, ByteOutput& out)
{
    std::uint8_t buffer[CHUNK * 12];
    for (std::size_t done = 0; done < vertices.size();) {
        const std::size_t n = std::min<std::size_t>(CHUNK, vertices.size() - done);
        for (std::size_t i = 0; i < n; ++i) {
            putFloat(buffer + i * 12, vertices[done + i].x);
            putFloat(buffer + i * 12 + 4, vertices[done + i].y);
            putFloat(buffer + i * 12 + 8, vertices[done + i].z);
        }
        if (out.write(buffer, std::uint32_t(n * 12)) != n * 12) {
            return false;
        }
        done += n;
    }
    return true;
}

float distanceSquared(const V3& a, const V3& b)
{
    const float x = a.x - b.x;
    const float y = a.y - b.y;
    const float z = a.z - b.z;
    return x * x + y * y + z * z;
}

} // namespace

bool writeConvex(const std::vector<V3>& vertices, ByteOutput& out)
{
    if (vertices.empty() || vertices.size() > MAX_CONVEX_VERTICES || !std::all_of(vertices.begin(), vertices.end(), finite)) {
        return false;
    }
    std::uint8_t header[12];
    std::memcpy(header, CONVEX_MAGIC, 4);
    put16(header + 4, COOKED_VERSION);
    put16(header + 6, 0);
    put32(header + 8, std::uint32_t(vertices.size()));
    return out.write(header, sizeof header) == sizeof header && writeVertices(vertices, out);
}

bool writeTriangles(const TriangleData& mesh, ByteOutput& out)
{
    const std::size_t vertexCount = mesh.vertices.size();
    if (vertexCount == 0 || mesh.indices.empty() || mesh.indices.size() % 3 != 0 ||
        vertexCount > std::numeric_limits<std::uint32_t>::max() ||
        mesh.indices.size() / 3 > std::numeric_limits<std::uint32_t>::max() ||
        !std::all_of(mesh.vertices.begin(), mesh.vertices.end(), finite) ||
        !std::all_of(mesh.indices.begin(), mesh.indices.end(),
                     [vertexCount](std::uint32_t i) { return i < vertexCount; })) {
        return false;
    }
    const bool small = vertexCount <= 0x10000;
    std::uint8_t header[16];
    std::memcpy(header, TRIANGLE_MAGIC, 4);
    put16(header + 4, COOKED_VERSION);
    put16(header + 6, small ? TRIANGLES_16BIT : 0);
    put32(header + 8, std::uint32_t(vertexCount));
    put32(header + 12, std::uint32_t(mesh.indices.size() / 3));
    if (out.write(header, sizeof header) != sizeof header || !writeVertices(mesh.vertices, out)) {
        return false;
    }
    const std::uint32_t size = small ? 2 : 4;
    std::uint8_t buffer[CHUNK * 4];
    for (std::size_t done = 0; done < mesh.indices.size();) {
        const std::size_t n = std::min<std::size_t>(CHUNK, mesh.indices.size() - done);
        for (std::size_t i = 0; i < n; ++i) {
            if (small) {
                put16(buffer + i * 2, std::uint16_t(mesh.indices[done + i]));
            } else {
                put32(buffer + i * 4, mesh.indices[done + i]);
            }
        }
        if (out.write(buffer, std::uint32_t(n * size)) != n * size) {
            return false;
        }
        done += n;
    }
    return true;
}

bool readConvex(ByteInput& in, ConvexData& mesh)
{
    mesh.vertices.clear();
    std::uint8_t header[12];
    if (!readAll(in, header, sizeof header) || std::memcmp(header, CONVEX_MAGIC, 4) != 0 ||
        get16(header + 4) != COOKED_VERSION) {
        return false;
    }
    const std::uint32_t count = get32(header + 8);
    if (count == 0 || count > MAX_CONVEX_VERTICES) {
        return false;
    }
    try {
        if (readVertices(in, count, mesh.vertices)) {
            return true;
        }
    } catch (const std::bad_alloc&) {
    }
    mesh.vertices.clear();
    return false;
}

bool readTriangles(ByteInput& in, TriangleData& mesh)
{
    mesh.vertices.clear();
    mesh.indices.clear();
    std::uint8_t header[16];
    if (!readAll(in, header, sizeof header) || std::memcmp(header, TRIANGLE_MAGIC, 4) != 0 ||
        get16(header + 4) != COOKED_VERSION || (get16(header + 6) & ~TRIANGLES_16BIT) != 0) {
        return false;
    }
    const bool small = (get16(header + 6) & TRIANGLES_16BIT) != 0;
    const std::uint32_t vertexCount = get32(header + 8);
    const std::uint32_t triangleCount = get32(header + 12);
    if (vertexCount == 0 || triangleCount == 0 || triangleCount > std::numeric_limits<std::uint32_t>::max() / 3) {
        return false;
    }
    try {
        if (!readVertices(in, vertexCount, mesh.vertices)) {
            mesh.vertices.clear();
            return false;
        }
        const std::uint32_t indexCount = triangleCount * 3;
        const std::uint32_t size = small ? 2 : 4;
        std::uint8_t buffer[CHUNK * 4];
        for (std::uint32_t done = 0; done < indexCount;) {
            const std::uint32_t n = std::min(CHUNK, indexCount - done);
            if (!readAll(in, buffer, n * size)) {
                break;
            }
            for (std::uint32_t i = 0; i < n; ++i) {
                const std::uint32_t index = small ? get16(buffer + i * 2) : get32(buffer + i * 4);
                if (index >= vertexCount) {
                    done = indexCount + 1;
                    break;
                }
                mesh.indices.push_back(index);
            }
            if (done <= indexCount) {
                done += n;
            }
        }
        if (mesh.indices.size() == indexCount) {
            return true;
        }
    } catch (const std::bad_alloc&) {
    }
    mesh.vertices.clear();
    mesh.indices.clear();
    return false;
}

std::vector<V3> reduceToFarthest(const std::vector<V3>& points, std::uint32_t limit)
{
    if (points.size() <= limit) {
        return points;
    }
    V3 centre;
    for (const V3& p : points) {
        centre.x += p.x / float(points.size());
        centre.y += p.y / float(points.size());
        centre.z += p.z / float(points.size());
    }
    std::vector<float> nearest(points.size(), std::numeric_limits<float>::max());
    std::vector<V3> chosen;
    std::size_t next = 0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        if (distanceSquared(points[i], centre) > distanceSquared(points[next], centre)) {
            next = i;
        }
    }
    while (chosen.size() < limit) {
        chosen.push_back(points[next]);
        std::size_t farthest = 0;
        for (std::size_t i = 0; i < points.size(); ++i) {
            nearest[i] = std::min(nearest[i], distanceSquared(points[i], points[next]));
            if (nearest[i] > nearest[farthest]) {
                farthest = i;
            }
        }
        next = farthest;
    }
    return chosen;
}

} // namespace qz::platform::phys::bullet
