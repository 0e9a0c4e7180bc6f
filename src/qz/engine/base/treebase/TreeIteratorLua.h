#pragma once

#include "qz/script/LuaArguments.h"
#include "qz/script/LuaContainer.h"
#include "qz/script/LuaErrors.h"
#include "qz/script/LuaRegistration.h"
#include "qz/script/ScriptClass.h"
#include "qz/script/ScriptObject.h"
#include "qz/script/LuaWrapper.h"

#include <new>

struct lua_State;

namespace qz::engine::base::treebase::detail {

// The Lua side shared by the script iterators over node lists. Iterator provides
// getScriptClass(), takeFrom(ScriptObject) and pushNext(L) (pushes the next element or nil).

/// "next": a method on a writable iterator, without arguments.
template <typename Iterator>
int iteratorNextLua(lua_State* L)
{
    const int received = qz::script::detail::luaArgumentCount(L) - 1;
    if (received != 0)
        return qz::script::raiseArgumentCountError(L, 0, received);
    Iterator* iterator = nullptr;
    if (!qz::script::luaToObject(L, 1, qz::script::BOUND_OBJECT_CONST, false, iterator, Iterator::getScriptClass()))
        return qz::script::raiseConstObjectError(L);
    iterator->pushNext(L);
    return 1;
}

/// "hasInitFailed": a method on any iterator, without arguments.
template <typename Iterator>
int iteratorHasInitFailedLua(lua_State* L)
{
    const int received = qz::script::detail::luaArgumentCount(L) - 1;
    if (received != 0)
        return qz::script::raiseArgumentCountError(L, 0, received);
    const Iterator* iterator = nullptr;
    if (!qz::script::luaToObject(L, 1, 0u, false, iterator, Iterator::getScriptClass()))
        return qz::script::raiseInvalidObjectError(L);
    qz::script::pushValue(L, iterator->hasInitFailed());
    return 1;
}

template <typename Iterator>
void destroyIterator(void* object)
{
    delete static_cast<Iterator*>(object);
}

template <typename Iterator>
void registerIteratorClass(lua_State* L, const char* name)
{
    if (qz::script::hasLuaGlobal(L, name))
        return;
    qz::script::ScriptClass& scriptClass = Iterator::getScriptClass();
    scriptClass.registerToLua(L);
    qz::script::registerClassFunction(L, "next", nullptr, 0, &iteratorNextLua<Iterator>, scriptClass);
    qz::script::registerClassFunction(L, "hasInitFailed", nullptr, 0, &iteratorHasInitFailedLua<Iterator>,
                                      scriptClass);
}

/// Wraps elements in a Container pushed as a Lua-owned object, builds an Iterator from a
/// script reference to it, drops the reference and pushes the Lua-owned iterator.
template <typename Iterator, typename Container, typename Vector>
void pushIteratorOver(lua_State* L, Vector& elements)
{
    auto* iterator = new (std::nothrow) Iterator(L);
    if (iterator != nullptr)
    {
        qz::script::pushAdoptedObject(L, new (std::nothrow) Container(&elements),
                                      qz::script::LuaContainer::getScriptClass());
        qz::script::ScriptObject container(L);
        container.setFromTop(L);
        iterator->takeFrom(container);
    }
    qz::script::pushAdoptedObject(L, iterator, Iterator::getScriptClass());
}

} // namespace qz::engine::base::treebase::detail
