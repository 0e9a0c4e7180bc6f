#pragma once

#include <cstdint>

namespace qz::engine::base {

/// The layer an instance is on. A layer mask has bit n set for layer n.
enum Layer : std::int32_t
{
    LayerInvalid = 0,
    LayerDefault = 1,
    LayerCollision = 2,
    LayerReserved1 = 3,
    LayerCustom1 = 4,
    LayerCustom2 = 5,
    LayerCustom3 = 6,
    LayerCustom4 = 7,
    LayerCustom5 = 8,
    LayerCustom6 = 9,
    LayerCustom7 = 10,
    LayerCustom8 = 11,
    LayerNoSave = 12,
    LayerLocal = 13,
};

/// The mask that stands for every layer.
constexpr std::uint32_t ALL_LAYERS_MASK = 0xFFFF;

} // namespace qz::engine::base
