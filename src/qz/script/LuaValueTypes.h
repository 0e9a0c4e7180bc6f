#pragma once

#include "qz/script/LuaVectorTypes.h"

struct lua_State;

namespace qz::math {
template <typename T>
struct Color3;
} // namespace qz::math

namespace qz::engine::base {
class GUID;
} // namespace qz::engine::base

namespace qz::engine::base::handle {
class UH;
struct StateContextHandle;
struct GlobalContextHandle;
} // namespace qz::engine::base::handle

namespace qz::script {

// The class records of "COL", "UH", "GUID", "StateContextHandle" and "GlobalContextHandle",
// made on first use and kept for the whole run. With them the pushConstReference,
// pushAdoptedObject and luaToObject families of LuaVectorTypes.h serve these types too.
template <>
ScriptClass& getScriptClass<qz::math::Color3<float>>();
template <>
ScriptClass& getScriptClass<qz::engine::base::handle::UH>();
template <>
ScriptClass& getScriptClass<qz::engine::base::GUID>();
template <>
ScriptClass& getScriptClass<qz::engine::base::handle::StateContextHandle>();
template <>
ScriptClass& getScriptClass<qz::engine::base::handle::GlobalContextHandle>();

// Registration of each class: class table, hooks, constructors and methods. Once per Lua
// state; a second call in the same state does nothing. The engine registers them in the
// order UH, GUID, COL, ClassId, ObjectClass, StateContextHandle, GlobalContextHandle.
void registerUHToLua(lua_State* L);
void registerGUIDToLua(lua_State* L);
void registerCOLToLua(lua_State* L);
/// "ClassId": equality by value and "getString"; the class record is the object model's.
void registerClassIdToLua(lua_State* L);
/// "ObjectClass": no constructor; two objects are equal when they name the same descriptor.
void registerObjectClassToLua(lua_State* L);
void registerStateContextHandleToLua(lua_State* L);
void registerGlobalContextHandleToLua(lua_State* L);
/// Installs the globals "UH_NONE" and "GUID_NONE", const references to the null values.
void registerHandleConstants(lua_State* L);

/// Copies the handle to the heap and pushes it adopted; nil when the allocation fails.
void pushUHCopy(lua_State* L, const qz::engine::base::handle::UH& value);
/// Copies the handle word of a bound UH (any flags) at index into out; false for nil and
/// anything else.
bool readUH(lua_State* L, int index, qz::engine::base::handle::UH& out);
/// Copies both handles of a bound StateContextHandle (any flags) at index into out; false
/// for nil and anything else.
bool readStateContextHandle(lua_State* L, int index, qz::engine::base::handle::StateContextHandle& out);

} // namespace qz::script
