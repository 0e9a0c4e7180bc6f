#include "qz/engine/state/scene/RaycastQuery.h"

#include <algorithm>
#include <functional>

namespace qz::engine::state::scene {

RaycastQuery::RaycastQuery(const qz::math::VC3& origin_, const qz::math::VC3& direction_, float maxDistance_)
    : origin(origin_), direction(direction_), maxDistance(maxDistance_)
{
}

RaycastQuery::RaycastQuery(const qz::math::VC3& from, const qz::math::VC3& to)
    : RaycastQuery(from, (to - from).getNormalized(), (to - from).getLength())
{
}

void RaycastQuery::sortHitsByDistance()
{
    if (hits.empty())
        return;
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        if (a.distance != b.distance)
            return a.distance < b.distance;
        return std::less<const void*>()(a.object, b.object);
    });
}

} // namespace qz::engine::state::scene
