#pragma once

#include <cstdint>

namespace qz::util {

/// The performance counter in whole milliseconds: counter / frequency x 1000, computed in
/// double precision and truncated.
std::int64_t getHighResolutionTime();

} // namespace qz::util
