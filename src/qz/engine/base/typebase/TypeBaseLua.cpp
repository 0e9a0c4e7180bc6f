#include "qz/engine/base/typebase/TypeBase.h"

#include "qz/engine/base/EnumType.h"
#include "qz/engine/base/ObjectProperty.h"
#include "qz/engine/base/ObjectPropertyKinds.h"
#include "qz/engine/base/TypedObjectProperty.h"
#include "qz/engine/base/typebase/TypeComponentIterator.h"
#include "qz/script/LuaArguments.h"
#include "qz/script/LuaErrors.h"
#include "qz/script/LuaRegistration.h"
#include "qz/script/LuaValueTypes.h"
#include "qz/script/ScriptClass.h"

#include <lua.hpp>

#include <cstring>
#include <string>

namespace qz::engine::base::typebase {

namespace {

constexpr const char* SET_PREFIX = "qz::engine::base::typebase::TypeBase::setInstancePropertyFromLua - ";
constexpr const char* GET_PREFIX = "qz::engine::base::typebase::TypeBase::getInstancePropertyFromLua - ";
constexpr const char* ADD_PREFIX = "qz::engine::base::typebase::TypeBase::addCustomProperty - ";

/// The type a Lua value names (writable or, with constOk, any), or null.
TypeBase* typeAt(lua_State* L, int index, bool constOk)
{
    return TypeBase::cast(treebase::AbstractEditableObjectTreeNode::toNode(L, index, constOk));
}

template <typename Kind>
ObjectProperty* makeContainer(std::int32_t index, const qz::string::DynamicString& name, const void* value,
                              const char* editorText)
{
    using Value = typename TypedObjectPropertyBase<Kind>::Value;
    const Value initial = value != nullptr ? *static_cast<const Value*>(value) : Value();
    return new TypedObjectPropertyContainer<Kind>(index, name, initial, "", editorText);
}

/// The property's accessor suffix: its name with the first character in upper case.
std::string accessorSuffix(const ObjectProperty& property)
{
    std::string suffix = property.getName().getChars();
    if (!suffix.empty() && suffix[0] >= 'a' && suffix[0] <= 'z')
        suffix[0] = static_cast<char>(suffix[0] - 'a' + 'A');
    return suffix;
}

/// "set" + N (self, value); the property index is upvalue 1.
int customSetter(lua_State* L)
{
    if (lua_gettop(L) != 2)
        return qz::script::raiseLuaError(L, "Invalid number of arguments when setting instance property");
    TypeBase* self = typeAt(L, 1, false);
    if (self == nullptr)
        return qz::script::raiseLuaError(L, "Invalid 'self' when setting instance property");
    ObjectProperty* property = self->getProperty(static_cast<std::int32_t>(lua_tointeger(L, lua_upvalueindex(1))));
    qz::script::ScriptObject value;
    qz::script::luaToScriptObject(L, 2, value);
    if (property == nullptr || !property->setFromLua(self, value))
        return qz::script::raiseLuaError(L, "Invalid value when setting instance property");
    return 0;
}

/// "get" + N (self); nil when self has no such property.
int customGetter(lua_State* L)
{
    if (lua_gettop(L) != 1)
        return qz::script::raiseLuaError(L, "Invalid number of arguments when getting instance property");
    TypeBase* self = typeAt(L, 1, true);
    if (self == nullptr)
        return qz::script::raiseLuaError(L, "Invalid 'self' when getting instance property");
    const ObjectProperty* property =
        self->getProperty(static_cast<std::int32_t>(lua_tointeger(L, lua_upvalueindex(1))));
    if (property == nullptr)
    {
        lua_pushnil(L);
        return 1;
    }
    property->pushValueToLua(self, L);
    return 1;
}

/// The first instance property of type whose name is text (compared as text).
ObjectProperty* instancePropertyNamed(const TypeBase& type, const char* text)
{
    for (std::int32_t i = 0; i < type.getNumInstanceProperties(); ++i)
    {
        ObjectProperty* property = type.getInstancePropertyAt(i);
        if (std::strcmp(property->getName().getChars(), text) == 0)
            return property;
    }
    return nullptr;
}

/// Reads (self, name) of the by-name functions; raises the standard errors.
TypeBase* readSelfAndName(lua_State* L, int expected, bool constOk, const char*& name)
{
    const int received = lua_gettop(L);
    if (received != expected)
    {
        qz::script::raiseArgumentCountError(L, expected - 1, received - 1);
        return nullptr;
    }
    if (!qz::script::luaToText(L, 2, name))
    {
        qz::script::raiseArgumentTypeError(L, 1, 2);
        return nullptr;
    }
    TypeBase* self = typeAt(L, 1, constOk);
    if (self == nullptr)
        constOk ? qz::script::raiseInvalidObjectError(L) : qz::script::raiseConstObjectError(L);
    return self;
}

} // namespace

ObjectProperty* TypeBase::createCustomProperty(std::int32_t valueType, const qz::string::DynamicString& name,
                                               const void* defaultValue, const char* flagText,
                                               const char* editorText, std::uint8_t inherited)
{
    // Properties borrow their texts: these live for the run.
    const char* flags = qz::string::DynamicString::constructPermanentChars(flagText != nullptr ? flagText : "",
                                                                           flagText != nullptr ? std::strlen(flagText) : 0)
                            .getChars();
    const char* editor = qz::string::DynamicString::constructPermanentChars(
                             editorText != nullptr ? editorText : "", editorText != nullptr ? std::strlen(editorText) : 0)
                             .getChars();
    const std::int32_t index = getNumProperties();
    ObjectProperty* property = nullptr;
    switch (valueType)
    {
    case ObjectProperty::TYPE_BOOL:
        property = makeContainer<BoolPropertyKind>(index, name, defaultValue, editor);
        break;
    case ObjectProperty::TYPE_INT:
        property = makeContainer<IntPropertyKind>(index, name, defaultValue, editor);
        break;
    case ObjectProperty::TYPE_FLOAT:
        property = makeContainer<FloatPropertyKind>(index, name, defaultValue, editor);
        break;
    case ObjectProperty::TYPE_UH:
        property = makeContainer<UHPropertyKind>(index, name, defaultValue, editor);
        break;
    case ObjectProperty::TYPE_DYNAMIC_STRING:
        property = makeContainer<DynamicStringPropertyKind>(index, name, defaultValue, editor);
        break;
    default:
        return nullptr;
    }
    property->setFlagText(flags);
    property->setFlags(ObjectProperty::parseFlags(flags) | ObjectProperty::FLAG_CONTAINER_PROPERTY);
    if (!appendProperty(property, 0))
    {
        delete property;
        return nullptr;
    }
    m_customProperties.pushBack(property);
    m_customPropertyInherited.pushBack(inherited);
    for (std::uint32_t i = 0; i < m_customizedLuaObjects.size(); ++i)
    {
        const qz::script::ScriptObject& object = m_customizedLuaObjects[i];
        addCustomAccessors(object.getState(), object, *property);
    }
    return property;
}

void TypeBase::addCustomAccessors(lua_State* L, const qz::script::ScriptObject& object, const ObjectProperty& property)
{
    if (L == nullptr)
        return;
    const int top = lua_gettop(L);
    // The accessor table is the customised metatable's __index.
    object.push(L);
    if (lua_type(L, -1) != LUA_TUSERDATA || !lua_getmetatable(L, -1))
    {
        lua_settop(L, top);
        return;
    }
    lua_getfield(L, -1, "__index");
    if (!lua_istable(L, -1))
    {
        lua_settop(L, top);
        return;
    }
    const std::string suffix = accessorSuffix(property);
    lua_pushinteger(L, property.getIndex());
    lua_setfield(L, -2, ("Property" + suffix).c_str());
    lua_pushinteger(L, property.getIndex());
    lua_pushcclosure(L, &customSetter, 1);
    lua_setfield(L, -2, ("set" + suffix).c_str());
    lua_pushinteger(L, property.getIndex());
    lua_pushcclosure(L, &customGetter, 1);
    lua_setfield(L, -2, ("get" + suffix).c_str());
    lua_settop(L, top);
}

void TypeBase::bindCustomPropertiesToLua(lua_State* L)
{
    if (L == nullptr)
        return;
    qz::container::Vector<TypeBase*> pending;
    pending.pushBack(this);
    while (!pending.empty())
    {
        TypeBase* type = pending[pending.size() - 1];
        pending.popBack();
        for (std::uint32_t i = 0; i < type->m_children.size(); ++i)
            pending.pushBack(type->m_children[i]);
        if (type->m_customProperties.empty())
            continue;
        const qz::script::ScriptObject* customized = nullptr;
        for (std::uint32_t i = 0; i < type->m_customizedLuaObjects.size(); ++i)
        {
            if (type->m_customizedLuaObjects[i].getState() == L)
                customized = &type->m_customizedLuaObjects[i];
        }
        if (customized == nullptr)
        {
            const qz::script::ScriptObject& object = type->getScriptObject(L);
            const int top = lua_gettop(L);
            object.push(L);
            if (lua_type(L, -1) != LUA_TUSERDATA || !lua_getmetatable(L, -1))
            {
                lua_settop(L, top);
                continue;
            }
            // A metatable of the object's own: the class metatable's entries (collection,
            // comparison, text) stay, "__index" becomes the accessor table, whose own
            // look-ups fall back to the class's.
            const int classMeta = lua_gettop(L);
            lua_newtable(L);
            const int meta = lua_gettop(L);
            lua_pushnil(L);
            while (lua_next(L, classMeta) != 0)
            {
                lua_pushvalue(L, -2);
                lua_insert(L, -2);
                lua_settable(L, meta);
            }
            lua_newtable(L);
            lua_newtable(L);
            lua_getfield(L, classMeta, "__index");
            lua_setfield(L, -2, "__index");
            lua_setmetatable(L, -2);
            lua_setfield(L, meta, "__index");
            lua_pushboolean(L, 1);
            lua_setfield(L, meta, "__CUSTOMIZED");
            lua_setmetatable(L, classMeta - 1);
            lua_settop(L, top);
            type->m_customizedLuaObjects.pushBack(object);
            customized = &type->m_customizedLuaObjects[type->m_customizedLuaObjects.size() - 1];
        }
        for (std::uint32_t i = 0; i < type->m_customProperties.size(); ++i)
            type->addCustomAccessors(L, *customized, *type->m_customProperties[i]);
    }
}

void TypeBase::unbindLuaState(lua_State* L)
{
    qz::container::Vector<TypeBase*> pending;
    pending.pushBack(this);
    while (!pending.empty())
    {
        TypeBase* type = pending[pending.size() - 1];
        pending.popBack();
        for (std::uint32_t i = 0; i < type->m_children.size(); ++i)
            pending.pushBack(type->m_children[i]);
        for (std::uint32_t i = 0; i < type->m_customizedLuaObjects.size();)
        {
            if (type->m_customizedLuaObjects[i].getState() == L)
                type->m_customizedLuaObjects.erase(&type->m_customizedLuaObjects[i]);
            else
                ++i;
        }
    }
}

int TypeBase::setInstancePropertyToLua(lua_State* L)
{
    const char* name = nullptr;
    TypeBase* self = readSelfAndName(L, 3, false, name);
    ObjectProperty* property = instancePropertyNamed(*self, name);
    if (property == nullptr)
        return qz::script::raiseLuaError(L, SET_PREFIX, "No instance property named \"", name, "\" found");
    qz::script::ScriptObject value;
    qz::script::luaToScriptObject(L, 3, value);
    if (!property->setFromLua(self, value))
        return qz::script::raiseLuaError(L, SET_PREFIX, "Invalid value for instance property \"", name, "\"");
    return 0;
}

int TypeBase::getInstancePropertyToLua(lua_State* L)
{
    const char* name = nullptr;
    TypeBase* self = readSelfAndName(L, 2, true, name);
    const ObjectProperty* property = instancePropertyNamed(*self, name);
    if (property == nullptr)
        return qz::script::raiseLuaError(L, GET_PREFIX, "No instance property named \"", name, "\" found");
    property->pushValueToLua(self, L);
    return 1;
}

int TypeBase::addCustomPropertyToLua(lua_State* L)
{
    const int received = lua_gettop(L);
    if (received != 6)
        return qz::script::raiseArgumentCountError(L, 5, received - 1);
    std::int32_t kind = 0;
    if (!EnumType<LuaPropertyType>::getInfo().readFromLua(L, 2, kind) && !qz::script::luaToInt(L, 2, kind))
        return qz::script::raiseArgumentTypeError(L, 1, 2);
    const char* name = nullptr;
    if (!qz::script::luaToText(L, 3, name))
        return qz::script::raiseArgumentTypeError(L, 2, 3);
    const char* flagText = nullptr;
    if (!qz::script::luaToText(L, 5, flagText))
        return qz::script::raiseArgumentTypeError(L, 4, 5);
    const char* editorText = nullptr;
    if (!qz::script::luaToText(L, 6, editorText))
        return qz::script::raiseArgumentTypeError(L, 5, 6);
    TypeBase* self = typeAt(L, 1, false);
    if (self == nullptr)
        return qz::script::raiseConstObjectError(L);
    const qz::string::DynamicString propertyName(name);
    switch (kind)
    {
    case LUA_PROPERTY_TYPE_INT: {
        if (lua_type(L, 4) != LUA_TNUMBER)
            return qz::script::raiseLuaError(L, ADD_PREFIX, "Default value is of invalid type");
        std::int32_t value = 0;
        qz::script::luaToInt(L, 4, value);
        self->createCustomProperty(ObjectProperty::TYPE_INT, propertyName, &value, flagText, editorText, 0);
        return 0;
    }
    case LUA_PROPERTY_TYPE_BOOL: {
        if (lua_type(L, 4) != LUA_TBOOLEAN)
            return qz::script::raiseLuaError(L, ADD_PREFIX, "Value is of invalid type");
        const bool value = lua_toboolean(L, 4) != 0;
        self->createCustomProperty(ObjectProperty::TYPE_BOOL, propertyName, &value, flagText, editorText, 0);
        return 0;
    }
    case LUA_PROPERTY_TYPE_FLOAT: {
        if (lua_type(L, 4) != LUA_TNUMBER)
            return qz::script::raiseLuaError(L, ADD_PREFIX, "Value is of invalid type");
        float value = 0.0f;
        qz::script::luaToFloat(L, 4, value);
        self->createCustomProperty(ObjectProperty::TYPE_FLOAT, propertyName, &value, flagText, editorText, 0);
        return 0;
    }
    case LUA_PROPERTY_TYPE_STRING: {
        if (lua_type(L, 4) != LUA_TSTRING)
            return qz::script::raiseLuaError(L, ADD_PREFIX, "Value is of invalid type");
        const qz::string::DynamicString value(lua_tostring(L, 4));
        self->createCustomProperty(ObjectProperty::TYPE_DYNAMIC_STRING, propertyName, &value, flagText, editorText,
                                   0);
        return 0;
    }
    case LUA_PROPERTY_TYPE_UH: {
        GUID* read = nullptr;
        if (!qz::script::luaToObject(L, 4, 0, false, read, qz::script::getScriptClass<GUID>()) || read == nullptr)
            return qz::script::raiseLuaError(L, ADD_PREFIX, "Value is of invalid type");
        const GUID guid = *read;
        ObjectProperty* property =
            self->createCustomProperty(ObjectProperty::TYPE_UH, propertyName, nullptr, flagText, editorText, 0);
        if (property != nullptr && !(guid == GUID_NONE))
            self->m_pendingGUIDProperties.pushBack(PendingGUIDProperty{guid, property});
        return 0;
    }
    default:
        return qz::script::raiseLuaError(L, ADD_PREFIX, "Invalid property type");
    }
}

void TypeBase::registerLuaFunctions(lua_State* L)
{
    if (L == nullptr)
        return;
    EnumType<LuaPropertyType>::registerToLua(L);
    qz::script::ScriptClass& scriptClass = getScriptClass();
    bindScriptFunctions(L, scriptClass);
    TypeComponentIterator::registerToLua(L);
}

} // namespace qz::engine::base::typebase
