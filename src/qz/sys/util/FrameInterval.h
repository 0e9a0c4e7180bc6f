#pragma once

#include <cstdint>

namespace qz::sys::util {

/// The process-wide frame interval in milliseconds, refreshed by the application's frame
/// update every frame and copied by the frame sleeper. 0 until first set.
std::int32_t getFrameInterval();
void setFrameInterval(std::int32_t milliseconds);

} // namespace qz::sys::util
