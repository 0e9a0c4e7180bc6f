// The script functions of the class "TypeBase", bound in one order.

#include "qz/engine/base/InstanceBase.h"
#include "qz/engine/base/objectbase/ClassId.h"
#include "qz/engine/base/typebase/TypeBase.h"
#include "qz/script/LuaErrors.h"
#include "qz/script/LuaValueTypes.h"
#include "qz/script/LuaWrapper.h"

#include <lua.hpp>

namespace qz::engine::base::typebase {

namespace {

namespace script = qz::script;
using treebase::AbstractEditableObjectTreeNode;

/// A hand-bound call: the count leaves self out; the arguments are read first and self is
/// judged last (a constant self refused where the function changes the type).
struct TypeCall
{
    lua_State* L;
    int error = 0;

    TypeCall(lua_State* state, int arguments) : L(state)
    {
        if (lua_gettop(L) != arguments + 1)
            error = script::raiseArgumentCountError(L, arguments, lua_gettop(L) - 1);
    }
    bool ok() const { return error == 0; }

    bool handle(int index, handle::UH& out)
    {
        const handle::UH* read = nullptr;
        if (script::luaToObject(L, index, 0u, false, read, script::getScriptClass<handle::UH>()) && read != nullptr)
        {
            out = *read;
            return true;
        }
        error = script::raiseArgumentTypeError(L, index - 1, index);
        return false;
    }
    bool guid(int index, GUID& out)
    {
        const GUID* read = nullptr;
        if (script::luaToObject(L, index, 0u, false, read, script::getScriptClass<GUID>()) && read != nullptr)
        {
            out = *read;
            return true;
        }
        error = script::raiseArgumentTypeError(L, index - 1, index);
        return false;
    }
    bool integer(int index, std::int32_t& out)
    {
        if (script::luaToInt(L, index, out))
            return true;
        error = script::raiseArgumentTypeError(L, index - 1, index);
        return false;
    }
    bool text(int index)
    {
        const char* out = nullptr;
        if (script::luaToText(L, index, out))
            return true;
        error = script::raiseArgumentTypeError(L, index - 1, index);
        return false;
    }
    TypeBase* self(bool changes)
    {
        TypeBase* type = TypeBase::cast(AbstractEditableObjectTreeNode::toNode(L, 1, !changes));
        if (type == nullptr)
            error = changes ? script::raiseConstObjectError(L) : script::raiseInvalidObjectError(L);
        return type;
    }
};

int pushType(lua_State* L, TypeBase* type)
{
    AbstractEditableObjectTreeNode::pushNode(L, type);
    return 1;
}

int scriptGetChild(lua_State* L)
{
    TypeCall call(L, 1);
    std::int32_t index = 0;
    if (!call.ok() || !call.integer(2, index))
        return call.error;
    TypeBase* self = call.self(false);
    if (self == nullptr)
        return call.error;
    return pushType(L, index >= 0 && index < self->getNumChildren() ? self->getChild(index) : nullptr);
}

template <bool (TypeBase::*Change)(handle::UH, bool, bool)>
int scriptChangeComponentType(lua_State* L)
{
    TypeCall call(L, 1);
    handle::UH type;
    if (!call.ok() || !call.handle(2, type))
        return call.error;
    TypeBase* self = call.self(true);
    if (self == nullptr)
        return call.error;
    lua_pushboolean(L, (self->*Change)(type, false, true) ? 1 : 0);
    return 1;
}

template <bool (TypeBase::*Query)(handle::UH) const>
int scriptQueryComponentType(lua_State* L)
{
    TypeCall call(L, 1);
    handle::UH type;
    if (!call.ok() || !call.handle(2, type))
        return call.error;
    TypeBase* self = call.self(false);
    if (self == nullptr)
        return call.error;
    lua_pushboolean(L, (self->*Query)(type) ? 1 : 0);
    return 1;
}

int scriptGetComponentType(lua_State* L)
{
    TypeCall call(L, 1);
    std::int32_t index = 0;
    if (!call.ok() || !call.integer(2, index))
        return call.error;
    TypeBase* self = call.self(false);
    if (self == nullptr)
        return call.error;
    // Out of range reads as the none handle.
    script::pushUHCopy(L, self->getComponentType(index));
    return 1;
}

template <bool Removed>
int scriptAddPendingGUID(lua_State* L)
{
    TypeCall call(L, 1);
    GUID guid;
    if (!call.ok() || !call.guid(2, guid))
        return call.error;
    TypeBase* self = call.self(true);
    if (self == nullptr)
        return call.error;
    self->addPendingGUID(guid, Removed);
    return 0;
}

int scriptSetPropertyGUID(lua_State* L)
{
    TypeCall call(L, 2);
    std::int32_t index = 0;
    GUID guid;
    if (!call.ok() || !call.integer(2, index) || !call.guid(3, guid))
        return call.error;
    return call.self(true) == nullptr ? call.error : 0;
}

int scriptSetPropertyGUIDArray(lua_State* L)
{
    TypeCall call(L, 2);
    std::int32_t index = 0;
    if (!call.ok() || !call.integer(2, index))
        return call.error;
    return call.self(true) == nullptr ? call.error : 0;
}

/// The meta flags are kept nowhere: raising and clearing change nothing.
template <bool Changes, bool Answers>
int scriptMetaFlag(lua_State* L)
{
    TypeCall call(L, 1);
    if (!call.ok() || !call.text(2))
        return call.error;
    if (call.self(Changes) == nullptr)
        return call.error;
    if (!Answers)
        return 0;
    lua_pushboolean(L, 0);
    return 1;
}

int scriptGetInstanceClassId(lua_State* L)
{
    TypeCall call(L, 0);
    if (!call.ok())
        return call.error;
    TypeBase* self = call.self(false);
    if (self == nullptr)
        return call.error;
    objectbase::pushClassIdCopy(L, self->getInstanceClass() != nullptr ? self->getInstanceClassId()
                                                                        : objectbase::makeClassId("badd"));
    return 1;
}

int scriptGetCreatedInstance(lua_State* L)
{
    lua_pushnil(L);
    return 1;
}

int scriptGetConflictingComponentType(lua_State* L)
{
    TypeCall call(L, 2);
    handle::UH type;
    std::int32_t n = 0;
    if (!call.ok() || !call.handle(2, type) || !call.integer(3, n))
        return call.error;
    TypeBase* self = call.self(false);
    if (self == nullptr)
        return call.error;
    TypeBase* conflicting = self->getConflictingComponentType(type, n);
    if (conflicting == nullptr)
    {
        lua_pushnil(L);
        return 1;
    }
    TypeBase::getScriptClass().pushBoundObject(L, conflicting, script::BOUND_OBJECT_CONST);
    return 1;
}

int scriptFixTypeBitSetPropertyBitNames(lua_State* L)
{
    TypeCall call(L, 1);
    if (!call.ok() || !call.text(2))
        return call.error;
    return call.self(true) == nullptr ? call.error : 0;
}

int scriptGetParentType(lua_State* L)
{
    TypeBase* self = TypeBase::cast(AbstractEditableObjectTreeNode::toNode(L, 1, true));
    return pushType(L, self != nullptr ? self->getParentType() : nullptr);
}

} // namespace

void TypeBase::addPendingGUID(const GUID& guid, bool removed)
{
    if (removed)
        m_pendingRemovedInheritedGUIDs.pushBack(guid);
    else
        m_pendingComponentTypeGUIDs.pushBack(guid);
}

void TypeBase::bindScriptFunctions(lua_State* L, qz::script::ScriptClass& scriptClass)
{
    const auto bind = [&](const char* name, script::LuaCFunction function) {
        script::registerClassFunction(L, name, nullptr, 0, function, scriptClass);
    };
    script::bindClassFunction(L, scriptClass, "isScriptDirty", &TypeBase::isScriptDirty);
    script::bindClassFunction(L, scriptClass, "areAllChildScriptsDirty", &TypeBase::areAllChildScriptsDirty);
    script::bindClassFunction(L, scriptClass, "setScriptNotDirty", &TypeBase::setScriptNotDirty);
    script::bindClassFunction(L, scriptClass, "setScriptDirtyChildrenToo", &TypeBase::setScriptDirtyChildrenToo);
    script::bindClassFunction(L, scriptClass, "getNumChildren", &TypeBase::getNumChildren);
    bind("getChild", &scriptGetChild);
    bind("addComponentType", &scriptChangeComponentType<&TypeBase::addComponentType>);
    bind("removeComponentType", &scriptChangeComponentType<&TypeBase::removeComponentType>);
    bind("findComponentType", &scriptQueryComponentType<&TypeBase::findComponentType>);
    script::bindClassFunction(L, scriptClass, "getNumComponentTypes", &TypeBase::getNumComponentTypes);
    bind("getComponentType", &scriptGetComponentType);
    script::bindClassFunction(L, scriptClass, "setInstancePropertyNoNetSyncFlag",
                              &TypeBase::setInstancePropertyNoNetSyncFlag);
    bind("setInstanceProperty", &TypeBase::setInstancePropertyToLua);
    bind("getInstanceProperty", &TypeBase::getInstancePropertyToLua);
    bind("addComponentTypeGUID", &scriptAddPendingGUID<false>);
    bind("removeInheritedComponentTypeGUID", &scriptAddPendingGUID<true>);
    bind("setPropertyGUID", &scriptSetPropertyGUID);
    bind("setPropertyGUIDArray", &scriptSetPropertyGUIDArray);
    script::bindClassFunction(L, scriptClass, "doesInheritType", &TypeBase::inheritsFromType);
    script::bindClassFunction(L, scriptClass, "doesInheritTypeByName", &TypeBase::inheritsFromTypeName);
    bind("raiseMetaFlag", &scriptMetaFlag<true, false>);
    bind("clearMetaFlag", &scriptMetaFlag<true, false>);
    bind("isMetaFlagSet", &scriptMetaFlag<false, true>);
    script::bindClassFunction(L, scriptClass, "isStaticType", &TypeBase::isStaticType);
    script::bindClassFunction(L, scriptClass, "isAbstractType", &TypeBase::isAbstractType);
    script::bindClassFunction(L, scriptClass, "isGameAbstractType", &TypeBase::isGameAbstractType);
    bind("getInstanceClassId", &scriptGetInstanceClassId);
    bind("getCreatedInstance", &scriptGetCreatedInstance);
    bind("isComponentTypeHidden", &scriptQueryComponentType<&TypeBase::isComponentTypeHidden>);
    bind("getConflictingComponentType", &scriptGetConflictingComponentType);
    script::bindClassFunction(L, scriptClass, "checkForDuplicateName", &TypeBase::checkForDuplicateName);
    bind("fixTypeBitSetPropertyBitNames", &scriptFixTypeBitSetPropertyBitNames);
    script::bindClassFunction(L, scriptClass, "resetTypePropertyValue", &TypeBase::resetTypePropertyValue);
    script::bindClassFunction(L, scriptClass, "resetInstancePropertyValue", &TypeBase::resetInstancePropertyValue);
    script::bindClassFunction(L, scriptClass, "assignTypeInstancePropertiesFromInstance",
                              &TypeBase::assignTypeInstancePropertiesFromInstance);
    bind("addCustomProperty", &TypeBase::addCustomPropertyToLua);
    bind("getParentType", &scriptGetParentType);
    script::bindClassFunction(L, scriptClass, "requestResave", &TypeBase::requestResave);
}

} // namespace qz::engine::base::typebase
