#pragma once

#include "qz/lang/FloatToInt.h"
#include "qz/script/ScriptClass.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

struct lua_State;

namespace qz::string {
class DynamicString;
class TemporaryHeapString;
} // namespace qz::string

namespace qz::script {

// Numbers crossing into the engine are narrowed to float first, as the engine's Lua
// works in single precision; integer reads then truncate toward zero with the guarded
// conversions of qz/lang/FloatToInt.h, so no conversion is ever undefined.

// The narrowing is inline: every number argument of every bound call passes through it.

/// value as float; beyond the float range it becomes an infinity.
inline float narrowToFloat(double value)
{
    if (std::isnan(value))
        return std::numeric_limits<float>::quiet_NaN();
    if (value > static_cast<double>(FLT_MAX))
        return std::numeric_limits<float>::infinity();
    if (value < -static_cast<double>(FLT_MAX))
        return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

// Argument readers: true and the value in out, or false with out untouched. A reader
// never raises; the wrapper turns a false into the matching error.

/// A boolean; nil reads as false.
bool luaToBool(lua_State* L, int index, bool& out);
/// A number or a numeric string, truncated toward zero.
bool luaToInt(lua_State* L, int index, std::int32_t& out);
/// As luaToInt; the low 16 bits are kept.
bool luaToUnsignedShort(lua_State* L, int index, std::uint16_t& out);
/// Truncated to 64 bits, the low 32 kept: -1 reads as 4294967295.
bool luaToUnsignedInt(lua_State* L, int index, std::uint32_t& out);
bool luaToFloat(lua_State* L, int index, float& out);
/// A string or a number (which becomes a string on the stack); the text stays valid while
/// the value stays on the stack.
bool luaToText(lua_State* L, int index, const char*& out);
bool luaToDynamicString(lua_State* L, int index, qz::string::DynamicString& out);
bool luaToTemporaryHeapString(lua_State* L, int index, qz::string::TemporaryHeapString& out);
/// The text interned as a permanent string; out points at its characters for the whole run.
bool luaToPermanentName(lua_State* L, int index, const char*& out);
/// A bound object of scriptClass or a class derived from it whose tag has none of the
/// forbidden flags, or nil (also an empty index) when allowNil is set, which reads as null.
bool luaToObject(lua_State* L, int index, std::uint32_t forbiddenFlags, bool allowNil, void*& out,
                 const ScriptClass& scriptClass);

template <typename T>
bool luaToObject(lua_State* L, int index, std::uint32_t forbiddenFlags, bool allowNil, T*& out,
                 const ScriptClass& scriptClass)
{
    void* object = nullptr;
    if (!luaToObject(L, index, forbiddenFlags, allowNil, object, scriptClass))
        return false;
    out = static_cast<T*>(object);
    return true;
}

// Readers of the value on top of the stack.
bool luaTopToChar(lua_State* L, std::int8_t& out);
bool luaTopToShort(lua_State* L, std::int16_t& out);
bool luaTopToUnsignedChar(lua_State* L, std::uint8_t& out);
bool luaTopToDouble(lua_State* L, double& out);

// Pushers: each pushes exactly one value; numbers are narrowed to float.
void pushValue(lua_State* L, std::uint8_t value);
void pushValue(lua_State* L, std::uint16_t value);
void pushValue(lua_State* L, std::uint32_t value);
void pushValue(lua_State* L, std::int8_t value);
void pushValue(lua_State* L, std::int16_t value);
void pushValue(lua_State* L, std::int32_t value);
void pushValue(lua_State* L, std::int64_t value);
void pushValue(lua_State* L, std::uint64_t value);
void pushValue(lua_State* L, float value);
void pushValue(lua_State* L, double value);
void pushValue(lua_State* L, bool value);
/// A copy of the text; null pushes nil.
void pushValue(lua_State* L, const char* text);
void pushValue(lua_State* L, const qz::string::DynamicString& text);
void pushValue(lua_State* L, const qz::string::TemporaryHeapString& text);

/// The engine keeps the object; Lua must not change it.
inline void pushConstReference(lua_State* L, const void* object, ScriptClass& scriptClass)
{
    scriptClass.pushBoundObject(L, object, BOUND_OBJECT_CONST);
}
/// The engine keeps the object; Lua may change it.
inline void pushReference(lua_State* L, void* object, ScriptClass& scriptClass)
{
    scriptClass.pushBoundObject(L, object, 0);
}
/// Lua owns the heap object from now on and deletes it with the class's destroy function.
inline void pushAdoptedObject(lua_State* L, void* object, ScriptClass& scriptClass)
{
    scriptClass.pushBoundObject(L, object, BOUND_OBJECT_ADOPTED);
}

} // namespace qz::script
