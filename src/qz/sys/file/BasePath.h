#pragma once

#include <string>

namespace qz::sys::file {

/// The process-wide folder that file packages put before every path; empty unless the
/// application sets one. Set it before packages are made.
std::string getBasePath();
/// Stores a copy of path (null clears it).
void setBasePath(const char* path);

} // namespace qz::sys::file
