#pragma once

#include "qz/script/ScriptClass.h"

struct lua_State;

namespace qz::container {
class BitSet;
} // namespace qz::container

namespace qz::time {
class Time;
} // namespace qz::time

namespace qz::script {

template <typename T>
ScriptClass& getScriptClass();

// The class records of "BitSet" and "Time", made on first use and kept for the whole run.
// With them the pushConstReference, pushAdoptedObject and luaToObject families of
// LuaVectorTypes.h serve these types too.
template <>
ScriptClass& getScriptClass<qz::container::BitSet>();
template <>
ScriptClass& getScriptClass<qz::time::Time>();

/// "BitSet": constructor from its text, the text hook and the bit methods; no equality.
/// Once per Lua state; a second call in the same state does nothing.
void registerBitSetToLua(lua_State* L);
/// "Time": constructor from its text, equality, the text hook and the wrapped getters.
/// Once per Lua state; a second call in the same state does nothing.
void registerTimeToLua(lua_State* L);

} // namespace qz::script
