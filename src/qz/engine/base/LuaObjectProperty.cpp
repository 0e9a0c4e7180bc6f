#include "qz/engine/base/LuaObjectProperty.h"

#include "qz/engine/base/PropertyDataBlock.h"
#include "qz/engine/base/treebase/IObjectTreeNode.h"
#include "qz/script/LuaArguments.h"
#include "qz/script/LuaErrors.h"
#include "qz/script/LuaRegistration.h"
#include "qz/script/LuaValueTypes.h"
#include "qz/script/LuaWrapper.h"
#include "qz/script/ScriptObject.h"

#include <lua.hpp>

#include <type_traits>

namespace qz::engine::base {

namespace {

using qz::string::DynamicString;

/// How a kind's value is taken from a script value and kept in a data block.
template <typename Value>
struct SlotValue
{
    static constexpr PropertySlotKind SLOT_KIND = PropertySlotKind::Plain;
    static bool load(const PropertyDataBlock& block, std::uint32_t slot, Value& out) { return block.read(slot, out); }
    static bool store(PropertyDataBlock& block, std::uint32_t slot, const Value& value)
    {
        return block.write(slot, value);
    }
};

template <>
struct SlotValue<DynamicString>
{
    static constexpr PropertySlotKind SLOT_KIND = PropertySlotKind::DynamicString;
    static bool load(const PropertyDataBlock& block, std::uint32_t slot, DynamicString& out)
    {
        return block.readString(slot, out);
    }
    static bool store(PropertyDataBlock& block, std::uint32_t slot, const DynamicString& value)
    {
        return block.writeString(slot, value);
    }
};

/// The value on top of L's stack as the kind's value; false when it is of another type.
bool readTop(lua_State* L, std::int32_t& out)
{
    return qz::script::luaToInt(L, -1, out);
}

bool readTop(lua_State* L, bool& out)
{
    return qz::script::luaToBool(L, -1, out);
}

bool readTop(lua_State* L, float& out)
{
    return qz::script::luaToFloat(L, -1, out);
}

bool readTop(lua_State* L, handle::UH& out)
{
    return qz::script::readUH(L, -1, out);
}

/// Only a Lua string gives text; a number is of another type here, so its default is "".
bool readTop(lua_State* L, DynamicString& out)
{
    return lua_type(L, -1) == LUA_TSTRING && qz::script::luaToDynamicString(L, -1, out);
}

} // namespace

template <typename Kind>
typename LuaObjectPropertyBase<Kind>::Value LuaObjectPropertyBase<Kind>::readDefault(
        const qz::script::ScriptObject& value)
{
    Value result{};
    lua_State* L = value.getState();
    if (L == nullptr) {
        // An empty script value is nil: only Bool accepts it (as false), which is the zero
        // value anyway.
        return result;
    }
    value.push(L);
    if (!readTop(L, result)) {
        result = Value{};
    }
    lua_pop(L, 1);
    return result;
}

template <typename Kind>
LuaObjectPropertyBase<Kind>::LuaObjectPropertyBase(std::int32_t index, const char* name,
                                                   const qz::script::ScriptObject& defaultValue,
                                                   const char* flagText, const char* description,
                                                   PropertyDataLayout& layout)
    : detail::LuaPropertyTexts(flagText, description),
      Base(index, DynamicString(name), readDefault(defaultValue), m_ownFlagText.getChars(),
           m_ownDescription.getChars())
{
    this->setFlags(this->getFlags() | ObjectProperty::FLAG_LUA_PROPERTY);
    // The slot copies the default from the property itself, which lives for the run.
    m_slotIndex = layout.addValueSlot(&this->getDefaultValue(), sizeof(Value), SlotValue<Value>::SLOT_KIND);
}

template <typename Kind>
typename LuaObjectPropertyBase<Kind>::Value LuaObjectPropertyBase<Kind>::getValue(
        const treebase::IObjectTreeNode* obj) const
{
    if (obj != nullptr && m_slotIndex >= 0) {
        Value value{};
        if (SlotValue<Value>::load(obj->getPropertyData(), static_cast<std::uint32_t>(m_slotIndex), value)) {
            return value;
        }
    }
    // No object, or one initialised before the declaration: its block has no slot.
    return this->getDefaultValue();
}

template <typename Kind>
void LuaObjectPropertyBase<Kind>::setValue(treebase::IObjectTreeNode* obj, Param value)
{
    if (obj != nullptr && m_slotIndex >= 0) {
        SlotValue<Value>::store(obj->getPropertyData(), static_cast<std::uint32_t>(m_slotIndex), value);
    }
}

namespace {

/// "addProperty" (type, name, default, flags, description) of a class's script class; the
/// class's addLuaProperty is the bound function. The checks come first; the declaration
/// error is raised only after the default's script object is gone.
int luaAddProperty(lua_State* L)
{
    constexpr int expected = 5;
    const int received = lua_gettop(L);
    if (received != expected) {
        return qz::script::raiseArgumentCountError(L, expected, received);
    }
    std::int32_t type = 0;
    if (!EnumType<LuaPropertyType>::getInfo().readFromLua(L, 1, type)) {
        return qz::script::raiseArgumentTypeError(L, 1, 1);
    }
    const char* name = nullptr;
    if (!qz::script::luaToText(L, 2, name)) {
        return qz::script::raiseArgumentTypeError(L, 2, 2);
    }
    const char* flagText = nullptr;
    if (!qz::script::luaToText(L, 4, flagText)) {
        return qz::script::raiseArgumentTypeError(L, 4, 4);
    }
    const char* description = nullptr;
    if (!qz::script::luaToText(L, 5, description)) {
        return qz::script::raiseArgumentTypeError(L, 5, 5);
    }
    const auto adder = qz::script::detail::readFunction<StaticObjectInitializer::LuaPropertyAdder>(L);
    bool added = false;
    {
        qz::script::ScriptObject defaultValue;
        qz::script::luaToScriptObject(L, 3, defaultValue);
        added = adder(name, defaultValue, type, flagText, description);
    }
    if (!added) {
        // name stays on the stack, so its text is still valid here.
        return qz::script::raiseLuaError(L, "qz::engine::base::StaticObjectInitializer::addLuaProperty - ",
                                         "Invalid type given for property ", name);
    }
    return 0;
}

} // namespace

void bindAddPropertyFunction(lua_State* L, qz::script::ScriptClass& scriptClass,
                             StaticObjectInitializer::LuaPropertyAdder adder)
{
    qz::script::registerClassFunction(L, "addProperty", reinterpret_cast<const void*>(&adder), sizeof(adder),
                                      &luaAddProperty, scriptClass);
}

template class LuaObjectPropertyBase<IntPropertyKind>;
template class LuaObjectPropertyBase<BoolPropertyKind>;
template class LuaObjectPropertyBase<FloatPropertyKind>;
template class LuaObjectPropertyBase<UHPropertyKind>;
template class LuaObjectPropertyBase<DynamicStringPropertyKind>;

} // namespace qz::engine::base
