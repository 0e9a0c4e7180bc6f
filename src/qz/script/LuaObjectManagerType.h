#pragma once

struct lua_State;

namespace qz::engine::base::objectbase {
class ObjectManager;
}

namespace qz::script {

class ScriptClass;

template <typename T>
ScriptClass& getScriptClass();

/// The class record of "ObjectManager", made on first use and kept for the whole run:
/// managers reach scripts by reference from engine functions (an adopted one is deleted
/// with its userdata). No constructor, no methods, no text, no equality.
template <>
ScriptClass& getScriptClass<qz::engine::base::objectbase::ObjectManager>();

/// Registers the class "ObjectManager" in L (once per state).
void registerObjectManagerToLua(lua_State* L);

} // namespace qz::script
