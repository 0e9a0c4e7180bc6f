#pragma once

#include "qz/sys/SilentLogger.h"

namespace qz::fuzz {

/// Fuzzed inputs make the readers complain on nearly every run.
using SilentLogger = qz::sys::SilentLogger;

} // namespace qz::fuzz
