#pragma once

#include "qz/engine/base/handle/UH.h"

namespace qz::engine::base::handle {

/// Names an object anywhere within one state: the handle of the scene's owner in the
/// state's object manager (the none handle for an object of the state's manager itself),
/// and the object's handle in its own manager. Both halves none: names nothing.
struct StateContextHandle
{
    UH context;
    UH object;

    friend constexpr bool operator==(const StateContextHandle&, const StateContextHandle&) noexcept = default;
};

inline constexpr StateContextHandle SCH_NONE{};

} // namespace qz::engine::base::handle
