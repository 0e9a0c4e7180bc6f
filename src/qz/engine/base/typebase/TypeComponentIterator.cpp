#include "qz/engine/base/typebase/TypeComponentIterator.h"

#include "qz/engine/base/typebase/TypeBase.h"
#include "qz/script/LuaArguments.h"
#include "qz/script/LuaErrors.h"
#include "qz/script/LuaRegistration.h"
#include "qz/script/LuaValueTypes.h"
#include "qz/script/ScriptClass.h"

#include <lua.hpp>

#include <new>

namespace qz::engine::base::typebase {

namespace {

void destroyIterator(void* object)
{
    delete static_cast<TypeComponentIterator*>(object);
}

} // namespace

TypeComponentIterator::TypeComponentIterator(lua_State* L, int index)
{
    const TypeBase* type = TypeBase::cast(treebase::AbstractEditableObjectTreeNode::toNode(L, index, true));
    if (type != nullptr)
        m_iterator = type->getComponentTypeUHIterator();
}

qz::script::ScriptClass& TypeComponentIterator::getScriptClass()
{
    static qz::script::ScriptClass scriptClass(nullptr, "TypeComponentIterator", nullptr, &destroyIterator);
    return scriptClass;
}

int TypeComponentIterator::nextToLua(lua_State* L)
{
    const int received = lua_gettop(L) - 1;
    if (received != 0)
        return qz::script::raiseArgumentCountError(L, 0, received);
    TypeComponentIterator* self = nullptr;
    if (!qz::script::luaToObject(L, 1, qz::script::BOUND_OBJECT_CONST, false, self, getScriptClass()) ||
        self == nullptr)
        return qz::script::raiseConstObjectError(L);
    const handle::UH next = self->m_iterator ? self->m_iterator->next() : handle::UH_NONE;
    if (next == handle::UH_NONE)
        lua_pushnil(L);
    else
        qz::script::pushUHCopy(L, next);
    return 1;
}

bool TypeComponentIterator::checkConstructor(lua_State* L)
{
    return lua_gettop(L) == 2;
}

int TypeComponentIterator::construct(lua_State* L, std::uint32_t)
{
    qz::script::pushAdoptedObject(L, new (std::nothrow) TypeComponentIterator(L, 2), getScriptClass());
    return 1;
}

void TypeComponentIterator::registerToLua(lua_State* L)
{
    if (qz::script::hasLuaGlobal(L, "TypeComponentIterator"))
        return;
    qz::script::ScriptClass& scriptClass = getScriptClass();
    scriptClass.registerToLua(L);
    qz::script::registerClassFunction(L, "next", nullptr, 0, &nextToLua, scriptClass);
    scriptClass.pushClassTable(L);
    qz::script::addConstructorOverload(L, "TypeComponentIterator", &checkConstructor, &construct, 0);
}

} // namespace qz::engine::base::typebase
