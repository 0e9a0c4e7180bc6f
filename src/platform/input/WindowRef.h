#pragma once

namespace qz::platform::input {

/// An opaque window of the window layer (its native() value); null means no window.
using WindowRef = void*;

} // namespace qz::platform::input
