#pragma once

#include <cstdint>
#include <memory>

struct lua_State;

namespace qz::script {
class ScriptClass;
}

namespace qz::engine::base::typebase {

class ComponentTypeUHIterator;

/// A script's walk over the component type handles of a type ("TypeComponentIterator" in
/// Lua). It reads the type through a reference that reads null once the type is gone, so
/// an iterator that outlives its type yields nil.
class TypeComponentIterator
{
public:
    /// An empty iterator when the value at index of L is not a type.
    TypeComponentIterator(lua_State* L, int index);

    static qz::script::ScriptClass& getScriptClass();
    /// Registers the class, its constructor and "next" unless L's globals hold the name.
    static void registerToLua(lua_State* L);

private:
    static int nextToLua(lua_State* L);
    static bool checkConstructor(lua_State* L);
    static int construct(lua_State* L, std::uint32_t data);

    std::shared_ptr<ComponentTypeUHIterator> m_iterator;
};

} // namespace qz::engine::base::typebase
