#pragma once

#include "qz/sys/time/RunningSystemTimer.h"
#include "qz/time/ScalableTimer.h"

namespace qz::time {

/// The application's system timer: a scalable timer over the system's high-resolution
/// counter. The application starts it when it starts, updates it once a frame and stops it
/// when it stops.
class ScalableRunningSystemTimer : public ScalableTimer<qz::sys::time::RunningSystemTimer>
{
public:
    using ScalableTimer::ScalableTimer;
};

} // namespace qz::time
