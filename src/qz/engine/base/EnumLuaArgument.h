#pragma once

#include "qz/engine/base/EnumType.h"
#include "qz/script/LuaWrapper.h"

#include <type_traits>

namespace qz::script {

/// An enum argument of a bound function: an enum object of the enum's class (the const
/// constants included); numbers and strings are refused.
template <typename E>
struct LuaArgument<E, std::enable_if_t<std::is_enum_v<E>>>
{
    static bool read(lua_State* L, int index, E& out)
    {
        std::int32_t value = 0;
        if (!qz::engine::base::EnumType<E>::getInfo().readFromLua(L, index, value))
            return false;
        out = static_cast<E>(value);
        return true;
    }
};

} // namespace qz::script
