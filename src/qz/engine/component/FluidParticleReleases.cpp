#include "qz/engine/component/FluidParticleReleases.h"

#include <algorithm>

namespace qz::engine::component::fluid {

void normaliseReleaseList(std::vector<std::int32_t>& indices, std::int32_t particleCount)
{
    std::erase_if(indices, [particleCount](std::int32_t index) { return index < 0 || index >= particleCount; });
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
}

std::int32_t particlesThatFit(std::int32_t requested, std::int32_t existing, std::int32_t queued,
                              std::int32_t firstLimit, std::int32_t secondLimit)
{
    // 64-bit so that counts near the 32-bit limits cannot wrap.
    const std::int64_t room = static_cast<std::int64_t>(std::min(firstLimit, secondLimit)) - existing - queued;
    if (room <= 0 || requested <= 0)
        return 0;
    return static_cast<std::int32_t>(std::min<std::int64_t>(requested, room));
}

} // namespace qz::engine::component::fluid
