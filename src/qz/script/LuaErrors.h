#pragma once

struct lua_State;

namespace qz::script {

// Error raisers of the bound functions. Each raises a Lua error and does not return; the
// int result only lets a wrapper write "return raise...(L, ...)". The function name in the
// messages is upvalue 2 of the running wrapper. Nothing with a destructor may be alive in
// the calling C++ frames when one of them is called.

/// "Function %s expects %d arguments, received %d."
int raiseArgumentCountError(lua_State* L, int expected, int received);
/// "Function %s argument %d is of invalid type '%s'." with the type name of the value at
/// stackIndex (see luaTypeNameOf).
int raiseArgumentTypeError(lua_State* L, int argumentNumber, int stackIndex);
/// "Function %s called for object of invalid type."
int raiseInvalidObjectError(lua_State* L);
/// "Function %s called for object of invalid type. Object must not be const."
int raiseConstObjectError(lua_State* L);
/// Raises the given parts joined, without position information. Without a first or a
/// second part nothing is joined: the first part alone, or else the value on top, is raised.
int raiseLuaError(lua_State* L, const char* part1, const char* part2 = nullptr, const char* part3 = nullptr,
                  const char* part4 = nullptr, const char* part5 = nullptr, const char* part6 = nullptr,
                  const char* part7 = nullptr, const char* part8 = nullptr);

/// The type name used in argument messages: the full class name of a bound object,
/// "userdata" for other userdata, the Lua type name otherwise.
const char* luaTypeNameOf(lua_State* L, int index);
/// The running wrapper's function name (its upvalue 2), or "?" outside a wrapper.
const char* getWrapperFunctionName(lua_State* L);

} // namespace qz::script
