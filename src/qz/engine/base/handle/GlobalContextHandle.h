#pragma once

#include "qz/engine/base/handle/UH.h"

namespace qz::engine::base::handle {

/// Names an object anywhere: the handle, in the global manager, of the object standing
/// for the object's state (none for a global object), then a state context handle's two
/// halves. All three none: names nothing.
struct GlobalContextHandle
{
    UH state;
    UH context;
    UH object;

    friend constexpr bool operator==(const GlobalContextHandle&, const GlobalContextHandle&) noexcept = default;
};

inline constexpr GlobalContextHandle GCH_NONE{};

} // namespace qz::engine::base::handle
