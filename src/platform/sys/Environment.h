#pragma once

#include <functional>

namespace qz::platform::sys {

/// Looks an environment variable up; answers null when it is not set. Back ends that read
/// the environment take one, so that tests can hand in their own table and never depend
/// on (or change) the real user's settings.
using Environment = std::function<const char*(const char* name)>;

/// The process's own environment (getenv).
Environment processEnvironment();

/// The value of name when it is set and not empty; null otherwise.
const char* nonEmptyVariable(const Environment& environment, const char* name);

} // namespace qz::platform::sys
