#pragma once

#include "qz/engine/base/handle/UH.h"
#include "qz/math/Quaternion.h"
#include "qz/math/Vec3.h"
#include "qz/script/LuaValueTypes.h"
#include "qz/script/LuaVectorTypes.h"
#include "qz/script/LuaWrapper.h"

// Bound functions taking or giving vectors, rotations and handles: arguments are bound
// objects of the class (const ones too, the constants are const) and are copied; results
// are new copies owned by Lua, so a script changing one changes nothing in the engine.

namespace qz::script {

template <>
struct LuaArgument<qz::math::Vec3<float>>
{
    static bool read(lua_State* L, int index, qz::math::Vec3<float>& out)
    {
        const qz::math::Vec3<float>* value = nullptr;
        if (!luaToObject(L, index, 0u, false, value, getScriptClass<qz::math::Vec3<float>>()))
            return false;
        out = *value;
        return true;
    }
};

template <>
struct LuaArgument<qz::math::Quaternion<float>>
{
    static bool read(lua_State* L, int index, qz::math::Quaternion<float>& out)
    {
        const qz::math::Quaternion<float>* value = nullptr;
        if (!luaToObject(L, index, 0u, false, value, getScriptClass<qz::math::Quaternion<float>>()))
            return false;
        out = *value;
        return true;
    }
};

template <>
struct LuaArgument<qz::engine::base::handle::UH>
{
    static bool read(lua_State* L, int index, qz::engine::base::handle::UH& out) { return readUH(L, index, out); }
};

} // namespace qz::script

// Found by argument-dependent lookup from the wrappers' result pushing.
namespace qz::math {

inline void pushValue(lua_State* L, const Vec3<float>& value)
{
    qz::script::pushVC3Copy(L, value);
}

inline void pushValue(lua_State* L, const Quaternion<float>& value)
{
    qz::script::pushQUATCopy(L, value);
}

} // namespace qz::math
