#pragma once

#include "qz/engine/base/EnumType.h"
#include "qz/engine/base/Layer.h"

namespace qz::engine::base {

/// The Lua names of the layers (engine.LayerDefault ...), for properties that hold a layer.
template <>
struct EnumDescription<Layer>
{
    static constexpr const char* NAME = "Layer";
    static constexpr const char* NAMESPACE[] = {"engine", ""};
    static constexpr const char* VALUE_NAMES[] = {
        "LayerInvalid", "LayerDefault", "LayerCollision", "LayerReserved1", "LayerCustom1",
        "LayerCustom2",  "LayerCustom3", "LayerCustom4",   "LayerCustom5",   "LayerCustom6",
        "LayerCustom7",  "LayerCustom8", "LayerNoSave",    "LayerLocal"};
};

} // namespace qz::engine::base
