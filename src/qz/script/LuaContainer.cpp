#include "qz/script/LuaContainer.h"

#include "qz/script/LuaTemplatedIterator.h"
#include "qz/script/ScriptClass.h"

#include <lua.hpp>

namespace qz::script {

namespace {

void destroyContainer(void* object)
{
    delete static_cast<LuaContainer*>(object);
}

} // namespace

ScriptClass& LuaContainer::getLuaClass() const
{
    return getScriptClass();
}

ScriptClass& LuaContainer::getScriptClass()
{
    static ScriptClass scriptClass(nullptr, "LuaContainer", nullptr, &destroyContainer);
    static const bool comparable = [] {
        scriptClass.allowPointerComparison();
        return true;
    }();
    (void)comparable;
    return scriptClass;
}

void LuaContainer::registerToLua(lua_State* L)
{
    getScriptClass().registerToLua(L);
}

namespace detail {

void popLuaValue(lua_State* L)
{
    lua_pop(L, 1);
}

} // namespace detail

} // namespace qz::script
