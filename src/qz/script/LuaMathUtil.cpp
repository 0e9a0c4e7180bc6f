#include "qz/script/LuaMathUtil.h"

#include "qz/engine/base/mathbase/GameDirections.h"
#include "qz/math/Matrix3.h"
#include "qz/math/Quaternion.h"
#include "qz/math/Vec3.h"
#include "qz/script/LuaArguments.h"
#include "qz/script/LuaErrors.h"
#include "qz/script/LuaRegistration.h"
#include "qz/script/LuaValueTypeSupport.h"
#include "qz/script/LuaVectorTypes.h"
#include "qz/script/ScriptClass.h"

#include <lua.hpp>

namespace qz::script {

using Vec3f = qz::math::Vec3<float>;
using Quatf = qz::math::Quaternion<float>;

namespace mathutil {

Vec3f intersectDirectionOnPlane(const Vec3f& origin, const Vec3f& direction, const Vec3f& normal, float distance)
{
    constexpr float SEARCH_LENGTH = 99999.0f;
    const Vec3f a = origin + direction * 0.0f;
    const Vec3f b = origin + direction * SEARCH_LENGTH;
    const float signedA = normal.getDotWith(a) - distance;
    const float signedB = normal.getDotWith(b) - distance;
    if (signedA == 0.0f)
        return a;
    if (signedB == 0.0f)
        return b;
    if ((signedA < 0.0f) == (signedB < 0.0f))
        return signedA > signedB ? b : a;
    const Vec3f ab = b - a;
    float t = (normal.getDotWith(normal) * distance - normal.getDotWith(a)) / normal.getDotWith(ab);
    // Rounding can cancel the denominator although the ends lie on opposite sides; 0/0
    // then stays at the origin instead of spreading NaN.
    if (!(t > 0.0f))
        t = 0.0f;
    else if (t > 1.0f)
        t = 1.0f;
    return a + ab * t;
}

} // namespace mathutil

namespace {

// The wrappers take no self: every stack value counts as an argument. The VC3 and QUAT
// readers accept const values (such as the GameDirections constants) and refuse nil.

int luaDirectionToRotationOrthogonal(lua_State* L)
{
    constexpr int EXPECTED = 4;
    const int received = lua_gettop(L);
    if (received != EXPECTED)
        return raiseArgumentCountError(L, EXPECTED, received);
    Vec3f vectors[EXPECTED];
    for (int i = 0; i < EXPECTED; ++i)
    {
        if (!readVC3(L, i + 1, vectors[i]))
            return raiseArgumentTypeError(L, i + 1, i + 1);
    }
    pushQUATCopy(L, mathutil::directionToRotationOrthogonal(vectors[0], vectors[1], vectors[2], vectors[3]));
    return 1;
}

int luaDirectionToRotationFreePitch(lua_State* L)
{
    constexpr int EXPECTED = 5;
    const int received = lua_gettop(L);
    if (received != EXPECTED)
        return raiseArgumentCountError(L, EXPECTED, received);
    Vec3f direction;
    if (!readVC3(L, 1, direction))
        return raiseArgumentTypeError(L, 1, 1);
    Quatf fallback;
    if (!readValueCopy(L, 2, fallback))
        return raiseArgumentTypeError(L, 2, 2);
    Vec3f vectors[3];
    for (int i = 0; i < 3; ++i)
    {
        if (!readVC3(L, i + 3, vectors[i]))
            return raiseArgumentTypeError(L, i + 3, i + 3);
    }
    pushQUATCopy(L, mathutil::directionToRotationFreePitch(direction, fallback, vectors[0], vectors[1], vectors[2]));
    return 1;
}

int luaIntersectDirectionOnPlane(lua_State* L)
{
    constexpr int EXPECTED = 4;
    const int received = lua_gettop(L);
    if (received != EXPECTED)
        return raiseArgumentCountError(L, EXPECTED, received);
    Vec3f vectors[3];
    for (int i = 0; i < 3; ++i)
    {
        if (!readVC3(L, i + 1, vectors[i]))
            return raiseArgumentTypeError(L, i + 1, i + 1);
    }
    float distance = 0.0f;
    if (!luaToFloat(L, 4, distance))
        return raiseArgumentTypeError(L, 4, 4);
    pushVC3Copy(L, mathutil::intersectDirectionOnPlane(vectors[0], vectors[1], vectors[2], distance));
    return 1;
}

/// Binds wrapper under name; upvalue 1 holds the engine function the wrapper calls.
template <typename F>
bool bindMathFunction(lua_State* L, const char* dottedName, F function, LuaCFunction wrapper)
{
    return registerGlobalFunction(L, dottedName, reinterpret_cast<const void*>(&function), sizeof(F), wrapper);
}

/// Replaces the table on top of the stack by its field name; false (the table popped)
/// when the field is not a table.
bool enterExistingTable(lua_State* L, const char* name)
{
    lua_pushstring(L, name);
    lua_rawget(L, -2);
    lua_remove(L, -2);
    if (lua_istable(L, -1))
        return true;
    lua_pop(L, 1);
    return false;
}

} // namespace

bool registerMathUtilFunctions(lua_State* L)
{
    registerVC3ToLua(L);
    registerQUATToLua(L);
    bool registered = bindMathFunction(L, "engine.base.mathbase.util.directionToRotationOrthogonal",
                                       &mathutil::directionToRotationOrthogonal, &luaDirectionToRotationOrthogonal);
    registered = bindMathFunction(L, "engine.base.mathbase.util.directionToRotationFreePitch",
                                  &mathutil::directionToRotationFreePitch, &luaDirectionToRotationFreePitch) &&
                 registered;
    registered = bindMathFunction(L, "engine.base.mathbase.util.intersectDirectionOnPlane",
                                  &mathutil::intersectDirectionOnPlane, &luaIntersectDirectionOnPlane) &&
                 registered;
    return registered;
}

bool registerGameDirections(lua_State* L)
{
    using qz::engine::base::mathbase::GameDirections;
    struct Direction
    {
        const char* name;
        const Vec3f& (*value)();
    };
    // The Lua fields are const references to the native directions, which live for the run.
    static const Direction DIRECTIONS[] = {
            {"cameraUpVector", &GameDirections::cameraUpVector},
            {"cameraForwardVector", &GameDirections::cameraForwardVector},
            {"sceneMostFlatAxis", &GameDirections::sceneMostFlatAxis},
            {"sceneUpDirection", &GameDirections::sceneUpDirection},
            {"sceneRightDirection", &GameDirections::sceneRightDirection},
            {"sceneForwardDirection", &GameDirections::sceneForwardDirection},
            {"entityUpDirection", &GameDirections::entityUpDirection},
            {"entityForwardDirection", &GameDirections::entityForwardDirection},
            {"entityRightDirection", &GameDirections::entityRightDirection},
    };

    registerVC3ToLua(L);
    ScriptClass::ensureGameDirectionsTables(L);
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    for (const char* name : {"engine", "base", "mathbase", "GameDirections"})
    {
        // ensureGameDirectionsTables has logged a field that holds something else.
        if (!enterExistingTable(L, name))
            return false;
    }
    for (const Direction& direction : DIRECTIONS)
    {
        pushConstVC3(L, &direction.value());
        lua_setfield(L, -2, direction.name);
    }
    lua_pushboolean(L, 1);
    lua_setfield(L, -2, "cameraIs2d");
    lua_pop(L, 1);
    return true;
}

} // namespace qz::script
