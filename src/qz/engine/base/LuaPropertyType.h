#pragma once

#include "qz/engine/base/EnumType.h"

#include <cstdint>

namespace qz::engine::base {

/// The value types a start-up script can give the properties it declares with
/// "addProperty"; scripts name them engine.TypeInt ... engine.TypeString.
enum LuaPropertyType : std::int32_t
{
    LUA_PROPERTY_TYPE_INT = 0,
    LUA_PROPERTY_TYPE_BOOL = 1,
    LUA_PROPERTY_TYPE_FLOAT = 2,
    LUA_PROPERTY_TYPE_UH = 3,
    LUA_PROPERTY_TYPE_STRING = 4,
};

template <>
struct EnumDescription<LuaPropertyType>
{
    static constexpr const char* NAME = "LuaPropertyType";
    static constexpr const char* NAMESPACE[] = {"engine", ""};
    static constexpr const char* VALUE_NAMES[] = {"TypeInt", "TypeBool", "TypeFloat", "TypeUH", "TypeString"};
};

} // namespace qz::engine::base
