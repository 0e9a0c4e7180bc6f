#pragma once

#include <cstddef>
#include <cstdint>

struct lua_State;

namespace qz::script {

class ScriptClass;

/// A C function as Lua calls it.
using LuaCFunction = int (*)(lua_State* L);
/// Tests whether the whole stack (the class table first) suits one constructor overload.
using ConstructorCheck = bool (*)(lua_State* L);
/// Builds the object of one overload; returns the number of results pushed.
using ConstructorFunction = int (*)(lua_State* L, std::uint32_t data);

/// The constructors of one class: the only upvalue of its class table's "__call".
struct ConstructorOverloads
{
    static constexpr std::uint32_t MAX_OVERLOADS = 8;

    struct Overload
    {
        ConstructorCheck check;
        ConstructorFunction construct;
        std::uint32_t data;
    };

    /// Static text, not owned.
    const char* className;
    std::uint32_t count;
    Overload overloads[MAX_OVERLOADS];
};

/// Binds a function under a dotted name (namespace tables are created when missing; no
/// "." makes a global). The wrapper's upvalues are a userdata holding the size bytes at
/// function and the last name part. Names of more than 32 parts or with a part of 256
/// characters or more are refused and logged.
bool registerGlobalFunction(lua_State* L, const char* dottedName, const void* function, std::size_t size,
                            LuaCFunction wrapper);
/// Binds a function or method as a member of the class table; the wrapper's upvalues are a
/// userdata holding the size bytes at function and the text "Class.name" that its messages
/// show, Class being shownClassName or, when that is null, the class's full name.
void registerClassFunction(lua_State* L, const char* name, const void* function, std::size_t size,
                           LuaCFunction wrapper, ScriptClass& scriptClass, const char* shownClassName = nullptr);
/// With the class table on top of the stack, adds an overload to the class's constructor
/// dispatch ("__call" of the class table's metatable); the class table is popped. A class
/// holds at most eight overloads: a further one is refused and logged (result false).
bool addConstructorOverload(lua_State* L, const char* className, ConstructorCheck check,
                            ConstructorFunction construct, std::uint32_t data);
/// Whether the global name is set in L (a class registered by its global table already).
bool hasLuaGlobal(lua_State* L, const char* name);

} // namespace qz::script
