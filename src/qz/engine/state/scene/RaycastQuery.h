#pragma once

#include "qz/container/Vector.h"
#include "qz/math/Vec3.h"

#include <cstdint>

namespace qz::engine::state::scene {

/// One thing a ray met: what was hit, how far along the ray, and a point the scene fills.
struct RaycastHit
{
    void* object = nullptr;
    float distance = 0.0f;
    qz::math::VC3 point{0.0f, 0.0f, 0.0f};
};

/// What a caller asks of SceneBase::raycastAll: the ray, the masks that select the
/// rendering, physics and collision queries (0 skips one), and the hits it gets back.
class RaycastQuery
{
public:
    RaycastQuery(const qz::math::VC3& origin, const qz::math::VC3& direction, float maxDistance);
    /// The ray from from to to; between equal points it has no direction and no length.
    RaycastQuery(const qz::math::VC3& from, const qz::math::VC3& to);

    bool addHit(const RaycastHit& hit) { return hits.pushBack(hit); }
    std::uint32_t getNumHits() const { return hits.size(); }
    const RaycastHit& getHit(std::uint32_t index) const { return hits[index]; }
    /// Nearest first; hits at the same distance in the order of their objects' addresses.
    void sortHitsByDistance();

    std::uint32_t renderingMask = 0xFFFFFFFFu;
    std::uint32_t physicsMask = 0xFFFFFFFFu;
    std::uint32_t collisionMask = 0xFFFFFFFFu;
    std::uint32_t flags = 0;
    qz::math::VC3 origin;
    qz::math::VC3 direction;
    float maxDistance;
    qz::container::Vector<RaycastHit> hits;
};

} // namespace qz::engine::state::scene
