// The script functions of engine.base.InstanceBase.

#include "qz/engine/base/ComponentBase.h"
#include "qz/engine/base/IInstanceNetSyncer.h"
#include "qz/engine/base/InstanceBase.h"
#include "qz/engine/base/InstanceManager.h"
#include "qz/engine/base/typebase/TypeManager.h"
#include "qz/engine/base/LuaComponentVector.h"
#include "qz/engine/base/objectbase/ObjectClass.h"
#include "qz/script/LuaArguments.h"
#include "qz/script/LuaErrors.h"
#include "qz/script/LuaRegistration.h"
#include "qz/script/LuaValueTypes.h"
#include "qz/script/ScriptClass.h"

#include <lua.hpp>

#include <new>

namespace qz::engine::base {

namespace instancelua {

using treebase::AbstractEditableObjectTreeNode;
namespace script = qz::script;

/// The instance a Lua value names (read-only ones too), or null.
InstanceBase* instanceAt(lua_State* L, int index, bool constOk = true)
{
    return InstanceBase::cast(AbstractEditableObjectTreeNode::toNode(L, index, constOk));
}

/// Counts of functions whose messages leave self out.
bool countWithoutSelf(lua_State* L, int expected, int& error)
{
    const int received = lua_gettop(L) - 1;
    if (received == expected)
        return true;
    error = script::raiseArgumentCountError(L, expected, received);
    return false;
}

/// Counts of functions whose messages count self in.
bool countWithSelf(lua_State* L, int expected, int& error)
{
    if (lua_gettop(L) == expected)
        return true;
    error = script::raiseArgumentCountError(L, expected, lua_gettop(L));
    return false;
}

/// Self of a method: any bound instance, or with writable one that is not read-only.
InstanceBase* selfOf(lua_State* L, bool writable, int& error)
{
    if (InstanceBase* self = instanceAt(L, 1, !writable))
        return self;
    error = writable && instanceAt(L, 1) != nullptr ? script::raiseConstObjectError(L) : script::raiseInvalidObjectError(L);
    return nullptr;
}

/// The bound object argument after self at position (1 = the first after self).
template <typename T>
bool objectArgument(lua_State* L, int position, bool writable, bool allowNil, T*& out, int& error)
{
    if (script::luaToObject(L, position + 1, writable ? script::BOUND_OBJECT_CONST : 0u, allowNil, out,
                            T::getScriptClass()))
        return true;
    error = script::raiseArgumentTypeError(L, position, position + 1);
    return false;
}

bool handleArgument(lua_State* L, int position, handle::UH& out, int& error)
{
    const handle::UH* read = nullptr;
    if (script::luaToObject(L, position + 1, 0u, false, read, script::getScriptClass<handle::UH>()) && read != nullptr)
    {
        out = *read;
        return true;
    }
    error = script::raiseArgumentTypeError(L, position, position + 1);
    return false;
}

bool indexArgument(lua_State* L, int position, std::int32_t& out, int& error)
{
    float value = 0.0f;
    if (script::luaToFloat(L, position + 1, value))
    {
        // Truncated towards zero; values beyond int read as out of range.
        out = value > -2147483648.0f && value < 2147483648.0f ? static_cast<std::int32_t>(value) : -1;
        return true;
    }
    error = script::raiseArgumentTypeError(L, position, position + 1);
    return false;
}

int pushInstance(lua_State* L, InstanceBase* instance)
{
    AbstractEditableObjectTreeNode::pushNode(L, instance);
    return 1;
}

int pushBool(lua_State* L, bool value)
{
    lua_pushboolean(L, value ? 1 : 0);
    return 1;
}

int pushNumber(lua_State* L, std::int32_t value)
{
    lua_pushnumber(L, value);
    return 1;
}

// ---- Components ----------------------------------------------------------------------------

/// An operation of self with one bound object argument (nil reads as null), answering a bool.
template <typename Argument, bool WritableSelf, bool (*Operation)(InstanceBase*, Argument*)>
int objectOperation(lua_State* L)
{
    int error = 0;
    Argument* argument = nullptr;
    if (!countWithoutSelf(L, 1, error) || !objectArgument(L, 1, true, true, argument, error))
        return error;
    InstanceBase* self = selfOf(L, WritableSelf, error);
    if (self == nullptr)
        return error;
    return pushBool(L, argument != nullptr && Operation(self, argument));
}

bool addComponentTo(InstanceBase* self, ComponentBase* component)
{
    return self->addComponent(component);
}

bool removeComponentFrom(InstanceBase* self, ComponentBase* component)
{
    return self->removeComponent(component);
}

bool canAddChildTo(InstanceBase* self, InstanceBase* child)
{
    return self->canAddChild(child);
}

bool addChildTo(InstanceBase* self, InstanceBase* child)
{
    return self->addChild(child);
}

bool removeChildFrom(InstanceBase* self, InstanceBase* child)
{
    return self->removeChild(child);
}

template <typename Container>
int pushContainer(lua_State* L)
{
    int error = 0;
    if (!countWithSelf(L, 1, error))
        return error;
    const InstanceBase* self = instanceAt(L, 1);
    if (self == nullptr)
    {
        lua_pushnil(L);
        return 1;
    }
    script::pushAdoptedObject(L, new (std::nothrow) Container(self), script::LuaContainer::getScriptClass());
    return 1;
}

int findComponentByExactType(lua_State* L)
{
    int error = 0;
    handle::UH type;
    if (!countWithSelf(L, 2, error) || !handleArgument(L, 1, type, error))
        return error;
    const InstanceBase* self = instanceAt(L, 1);
    return pushInstance(L, self != nullptr ? const_cast<ComponentBase*>(self->findComponentByExactType(type)) : nullptr);
}

int findComponentByClass(lua_State* L)
{
    int error = 0;
    objectbase::ObjectClass* objectClass = nullptr;
    if (!countWithSelf(L, 2, error) || !objectArgument(L, 1, false, false, objectClass, error))
        return error;
    const InstanceBase* self = instanceAt(L, 1);
    return pushInstance(L, self != nullptr ? const_cast<ComponentBase*>(self->findComponentByClass(objectClass)) : nullptr);
}

int findComponentByClassName(lua_State* L)
{
    int error = 0;
    if (!countWithSelf(L, 2, error))
        return error;
    ComponentBase* found = nullptr;
    {
        qz::string::DynamicString name;
        if (!script::luaToDynamicString(L, 2, name))
        {
            name = qz::string::DynamicString();
            return script::raiseArgumentTypeError(L, 1, 2);
        }
        if (const InstanceBase* self = instanceAt(L, 1))
            found = const_cast<ComponentBase*>(self->findComponentByClassName(name));
    }
    return pushInstance(L, found);
}

int findAllLuaComponents(lua_State* L)
{
    int error = 0;
    objectbase::ObjectClass* objectClass = nullptr;
    if (!countWithSelf(L, 2, error) || !objectArgument(L, 1, false, false, objectClass, error))
        return error;
    const InstanceBase* self = instanceAt(L, 1);
    if (self == nullptr)
    {
        lua_pushnil(L);
        return 1;
    }
    // A snapshot of the components' handles, in list order.
    script::pushAdoptedObject(L, new (std::nothrow) LuaComponentVector(self), script::LuaContainer::getScriptClass());
    script::ScriptObject container(L);
    container.setFromTop(L);
    auto* iterator = new (std::nothrow) LuaComponentVectorIterator(L);
    if (iterator != nullptr)
        iterator->takeFrom(container);
    script::pushAdoptedObject(L, iterator, LuaComponentVectorIterator::getScriptClass());
    return 1;
}

template <InstanceBase* (*Element)(const InstanceBase*, std::int32_t), std::int32_t (InstanceBase::*Count)() const>
int elementAt(lua_State* L)
{
    int error = 0;
    std::int32_t index = 0;
    if (!countWithSelf(L, 2, error) || !indexArgument(L, 1, index, error))
        return error;
    const InstanceBase* self = instanceAt(L, 1);
    if (self == nullptr || index < 0 || index >= (self->*Count)())
        return pushInstance(L, nullptr);
    return pushInstance(L, Element(self, index));
}

InstanceBase* componentElement(const InstanceBase* self, std::int32_t index)
{
    return self->getComponent(index);
}

InstanceBase* childElement(const InstanceBase* self, std::int32_t index)
{
    return self->getChild(index);
}

/// A function of self alone: the count is checked, then self (writable or not), then
/// Answer pushes its result.
template <bool WritableSelf, int (*Answer)(lua_State*, InstanceBase*)>
int selfOnly(lua_State* L)
{
    int error = 0;
    if (!countWithoutSelf(L, 0, error))
        return error;
    InstanceBase* self = selfOf(L, WritableSelf, error);
    if (self == nullptr)
        return error;
    return Answer(L, self);
}

template <std::int32_t (InstanceBase::*Count)() const>
int pushCountOf(lua_State* L, InstanceBase* self)
{
    return pushNumber(L, (self->*Count)());
}

int countComponentsOfClass(lua_State* L)
{
    int error = 0;
    objectbase::ObjectClass* objectClass = nullptr;
    if (!countWithoutSelf(L, 1, error) || !objectArgument(L, 1, false, false, objectClass, error))
        return error;
    const InstanceBase* self = selfOf(L, false, error);
    if (self == nullptr)
        return error;
    return pushNumber(L, self->countComponentsOfClass(objectClass));
}

// ---- Children ------------------------------------------------------------------------------

int dynamicCast(lua_State* L)
{
    int error = 0;
    objectbase::ObjectClass* objectClass = nullptr;
    if (!countWithSelf(L, 2, error) || !objectArgument(L, 1, false, false, objectClass, error))
        return error;
    InstanceBase* self = instanceAt(L, 1);
    return pushInstance(L, self != nullptr && self->isOfClass(objectClass) ? self : nullptr);
}

// ---- Services and state ----------------------------------------------------------------------

int pushInstanceManager(lua_State* L, InstanceBase* self)
{
    InstanceManager::pushToLua(L, self->getInstanceManager());
    return 1;
}

int pushTypeManager(lua_State* L, InstanceBase* self)
{
    typebase::TypeManager::pushToLua(L, self->getTypeManager(), false);
    return 1;
}

int pushNetSyncer(lua_State* L, InstanceBase* self)
{
    IInstanceNetSyncer::getScriptClass().pushBoundObject(L, self->getNetSyncer(), 0u);
    return 1;
}

int hasDependency(lua_State* L)
{
    int error = 0;
    ComponentBase* sibling = nullptr;
    if (!countWithoutSelf(L, 2, error) || !objectArgument(L, 1, true, true, sibling, error))
        return error;
    bool includeOptional = false;
    if (!lua_isnil(L, 3) && !script::luaToBool(L, 3, includeOptional))
        return script::raiseArgumentTypeError(L, 2, 3);
    const InstanceBase* self = selfOf(L, false, error);
    if (self == nullptr)
        return error;
    return pushBool(L, sibling != nullptr && self->hasDependency(sibling, includeOptional));
}

int pushIsStarted(lua_State* L, InstanceBase* self)
{
    return pushBool(L, (self->getStateFlags() & InstanceBase::STATE_STARTED) != 0);
}

int pushStartResult(lua_State* L, InstanceBase* self)
{
    return pushBool(L, self->start());
}

/// Finding components by class table, in Lua.
constexpr const char* CLASS_TEXT = R"(
local class = engine.base.InstanceBase
function class:findComponent(classTable)
    return self:findComponentByClass(classTable.getStaticObjectClass())
end
function class:findAllComponents(classTable)
    return self:findAllLuaComponents(classTable.getStaticObjectClass())
end
)";

} // namespace instancelua

void InstanceBase::registerLuaFunctions(lua_State* L)
{
    if (L == nullptr)
        return;
    script::ScriptClass& scriptClass = getScriptClass();
    const auto bind = [&](const char* name, script::LuaCFunction function) {
        script::registerClassFunction(L, name, nullptr, 0, function, scriptClass);
    };
    bind("addComponent", &instancelua::objectOperation<ComponentBase, true, &instancelua::addComponentTo>);
    bind("removeComponent", &instancelua::objectOperation<ComponentBase, true, &instancelua::removeComponentFrom>);
    bind("getComponents", &instancelua::pushContainer<LuaComponentVector>);
    bind("findComponentByType", &instancelua::findComponentByExactType);
    bind("findComponentByExactType", &instancelua::findComponentByExactType);
    bind("findComponentByClass", &instancelua::findComponentByClass);
    bind("findComponentByClassName", &instancelua::findComponentByClassName);
    bind("findAllLuaComponents", &instancelua::findAllLuaComponents);
    bind("getComponent", &instancelua::elementAt<&instancelua::componentElement, &InstanceBase::getNumComponents>);
    bind("getNumComponents", &instancelua::selfOnly<false, &instancelua::pushCountOf<&InstanceBase::getNumComponents>>);
    bind("countComponentsOfClass", &instancelua::countComponentsOfClass);
    bind("getChildren", &instancelua::pushContainer<LuaInstanceVector>);
    bind("getNumChildren", &instancelua::selfOnly<false, &instancelua::pushCountOf<&InstanceBase::getNumChildren>>);
    bind("getChild", &instancelua::elementAt<&instancelua::childElement, &InstanceBase::getNumChildren>);
    bind("canAddChild", &instancelua::objectOperation<InstanceBase, false, &instancelua::canAddChildTo>);
    bind("addChild", &instancelua::objectOperation<InstanceBase, true, &instancelua::addChildTo>);
    bind("removeChild", &instancelua::objectOperation<InstanceBase, true, &instancelua::removeChildFrom>);
    bind("dynamicCast", &instancelua::dynamicCast);
    bind("getInstanceManager", &instancelua::selfOnly<false, &instancelua::pushInstanceManager>);
    bind("getNetSyncer", &instancelua::selfOnly<false, &instancelua::pushNetSyncer>);
    bind("getTypeManager", &instancelua::selfOnly<false, &instancelua::pushTypeManager>);
    bind("hasDependency", &instancelua::hasDependency);
    bind("isStarted", &instancelua::selfOnly<false, &instancelua::pushIsStarted>);
    bind("start", &instancelua::selfOnly<true, &instancelua::pushStartResult>);
    script::LuaContainer::registerToLua(L);
    LuaComponentVectorIterator::registerToLua(L);
    LuaInstanceVectorIterator::registerToLua(L);
    if (luaL_dostring(L, instancelua::CLASS_TEXT) != 0)
        lua_pop(L, 1);
}

} // namespace qz::engine::base
