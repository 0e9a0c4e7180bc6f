#pragma once

#include <cstdint>
#include <vector>

namespace qz::engine::component::fluid {

/// Sorts the queued release indices, drops repeats and every index outside
/// [0, particleCount), so that each particle is released at most once and never one the
/// fluid does not have.
void normaliseReleaseList(std::vector<std::int32_t>& indices, std::int32_t particleCount);

/// How many of requested new particles may be queued: the room left under the smaller of
/// the two particle limits after the particles already there and queued; 0 when none is
/// left or requested is negative.
std::int32_t particlesThatFit(std::int32_t requested, std::int32_t existing, std::int32_t queued,
                              std::int32_t firstLimit, std::int32_t secondLimit);

} // namespace qz::engine::component::fluid
