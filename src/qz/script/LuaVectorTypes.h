#pragma once

#include "qz/script/LuaArguments.h"
#include "qz/script/ScriptClass.h"

struct lua_State;

namespace qz::math {
template <typename T>
struct Vec2;
template <typename T>
struct Vec3;
template <typename T>
struct Vec4;
template <typename T>
struct Quaternion;
} // namespace qz::math

namespace qz::script {

/// The class record of a bound value type, made on first use and kept for the whole run.
/// Defined for Vec2/Vec3/Vec4/Quaternion<float> ("VC2", "VC3", "VC4", "QUAT").
template <typename T>
ScriptClass& getScriptClass();

template <>
ScriptClass& getScriptClass<qz::math::Vec2<float>>();
template <>
ScriptClass& getScriptClass<qz::math::Vec3<float>>();
template <>
ScriptClass& getScriptClass<qz::math::Vec4<float>>();
template <>
ScriptClass& getScriptClass<qz::math::Quaternion<float>>();

// Registration of the classes "VC2", "VC3", "VC4" and "QUAT": class table, constructors,
// fields, operators and methods. Once per Lua state; a second call in the same state does
// nothing.
void registerVC2ToLua(lua_State* L);
void registerVC3ToLua(lua_State* L);
void registerVC4ToLua(lua_State* L);
void registerQUATToLua(lua_State* L);
/// Installs "VC3.zero" and "QUAT.identity", const references to values kept for the run.
void registerVectorConstants(lua_State* L);

/// A const bound object referring to *value (no copy); nil for null.
template <typename T>
void pushConstReference(lua_State* L, const T* value)
{
    pushConstReference(L, value, getScriptClass<T>());
}
/// Lua takes ownership of the heap value; nil for null.
template <typename T>
void pushAdoptedObject(lua_State* L, T* value)
{
    pushAdoptedObject(L, value, getScriptClass<T>());
}

void pushConstVC3(lua_State* L, const qz::math::Vec3<float>* value);
// Copies the value to the heap and pushes it adopted; nil when the allocation fails.
void pushVC2Copy(lua_State* L, const qz::math::Vec2<float>& value);
void pushVC3Copy(lua_State* L, const qz::math::Vec3<float>& value);
void pushQUATCopy(lua_State* L, const qz::math::Quaternion<float>& value);

/// Copies a bound VC3 (any flags) at index into out; false for nil and anything else.
bool readVC3(lua_State* L, int index, qz::math::Vec3<float>& out);

} // namespace qz::script
