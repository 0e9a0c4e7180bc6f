#pragma once

#include <cstdint>

struct lua_State;

namespace qz::script {

class ScriptClass;

/// The base of the engine's containers that scripts hold ("LuaContainer" in Lua): a view of
/// an engine vector (not owned) with the type id that tells what its elements are. Lua
/// iterators are built from such a container and copy its elements.
class LuaContainer
{
public:
    virtual ~LuaContainer() = default;

    /// The vector shown; its element type is the one getTypeId names.
    virtual void* getVector() const = 0;
    /// A four-character code, its first character in the lowest byte.
    virtual std::uint32_t getTypeId() const = 0;
    /// The Lua class containers are pushed with: the shared "LuaContainer".
    virtual ScriptClass& getLuaClass() const;

    /// The global class "LuaContainer"; objects compare by address.
    static ScriptClass& getScriptClass();
    /// Registers the class in L (once per state).
    static void registerToLua(lua_State* L);
};

} // namespace qz::script
