#pragma once

#include "qz/engine/base/LuaPropertyType.h"
#include "qz/engine/base/ObjectPropertyKinds.h"
#include "qz/engine/base/PropertyDataLayout.h"
#include "qz/engine/base/StaticObjectInitializer.h"
#include "qz/engine/base/objectbase/ObjectClass.h"
#include "qz/string/DynamicString.h"

#include <cstdint>

struct lua_State;

namespace qz::script {
class ScriptClass;
class ScriptObject;
} // namespace qz::script

// Properties that a class's start-up script adds with "addProperty": each behaves like a
// compiled property of its kind, but its value lives in the object's PropertyDataBlock, in
// the slot the property was given in its class's PropertyDataLayout.

namespace qz::engine::base {

namespace detail {

/// The texts a script-declared property owns (the script's strings do not outlive the
/// call). A base class of the property, so that the copies exist before the property's
/// flag text and description are pointed at them.
class LuaPropertyTexts
{
protected:
    LuaPropertyTexts(const char* flagText, const char* description)
        : m_ownFlagText(flagText), m_ownDescription(description)
    {
    }

    qz::string::DynamicString m_ownFlagText;
    qz::string::DynamicString m_ownDescription;
};

} // namespace detail

/// The script-declared form of a kind (Int, Bool, Float, UH, DynamicString): getValue and
/// setValue go through obj's data block. An object whose block has no slot for the
/// property (initialised before the declaration) reads the default and ignores writes.
/// Cannot be cloned; createContainer gives the kind's ordinary container.
template <typename Kind>
class LuaObjectPropertyBase : private detail::LuaPropertyTexts, public TypedObjectPropertyBase<Kind>
{
public:
    using Base = TypedObjectPropertyBase<Kind>;
    using Value = typename Base::Value;
    using Param = typename Base::Param;

    /// Interns name, reads the default from the script value (the kind's zero value when
    /// the value is of another type), copies the texts, adds LuaProperty to the flag word
    /// and takes the next slot of layout.
    LuaObjectPropertyBase(std::int32_t index, const char* name, const qz::script::ScriptObject& defaultValue,
                          const char* flagText, const char* description, PropertyDataLayout& layout);

    Value getValue(const treebase::IObjectTreeNode* obj) const override;
    void setValue(treebase::IObjectTreeNode* obj, Param value) override;
    /// A script-declared property cannot be cloned: null.
    ObjectProperty* clone() const override { return nullptr; }

    /// The slot of the value in the declaring class's layout; -1 when the layout was full.
    std::int32_t getSlotIndex() const { return m_slotIndex; }

    /// The default a script value gives for this kind.
    static Value readDefault(const qz::script::ScriptObject& value);

private:
    std::int32_t m_slotIndex = -1;
};

using LuaIntObjectPropertyBase = LuaObjectPropertyBase<IntPropertyKind>;
using LuaBoolObjectPropertyBase = LuaObjectPropertyBase<BoolPropertyKind>;
using LuaFloatObjectPropertyBase = LuaObjectPropertyBase<FloatPropertyKind>;
using LuaUHObjectPropertyBase = LuaObjectPropertyBase<UHPropertyKind>;
using LuaDynamicStringObjectPropertyBase = LuaObjectPropertyBase<DynamicStringPropertyKind>;

extern template class LuaObjectPropertyBase<IntPropertyKind>;
extern template class LuaObjectPropertyBase<BoolPropertyKind>;
extern template class LuaObjectPropertyBase<FloatPropertyKind>;
extern template class LuaObjectPropertyBase<UHPropertyKind>;
extern template class LuaObjectPropertyBase<DynamicStringPropertyKind>;

/// The script-declared property of one declaring class: its slot is taken from Class's
/// layout.
template <typename Kind, typename Class>
class LuaObjectProperty : public LuaObjectPropertyBase<Kind>
{
public:
    LuaObjectProperty(std::int32_t index, const char* name, const qz::script::ScriptObject& defaultValue,
                      const char* flagText, const char* description)
        : LuaObjectPropertyBase<Kind>(index, name, defaultValue, flagText, description,
                                      Class::getStaticObjectClass()->getPropertyDataLayout())
    {
    }
};

template <typename Class>
using LuaIntObjectProperty = LuaObjectProperty<IntPropertyKind, Class>;
template <typename Class>
using LuaBoolObjectProperty = LuaObjectProperty<BoolPropertyKind, Class>;
template <typename Class>
using LuaFloatObjectProperty = LuaObjectProperty<FloatPropertyKind, Class>;
template <typename Class>
using LuaUHObjectProperty = LuaObjectProperty<UHPropertyKind, Class>;
template <typename Class>
using LuaDynamicStringObjectProperty = LuaObjectProperty<DynamicStringPropertyKind, Class>;

template <typename Class>
bool StaticObjectInitializer::addLuaProperty(const char* name, const qz::script::ScriptObject& defaultValue,
                                             std::int32_t type, const char* flagText, const char* description)
{
    objectbase::ObjectClass& objectClass = *Class::getStaticObjectClass();
    const std::int32_t index = objectClass.getPropertyCount();
    ObjectProperty* property = nullptr;
    switch (type)
    {
    case LUA_PROPERTY_TYPE_INT:
        property = new LuaIntObjectProperty<Class>(index, name, defaultValue, flagText, description);
        break;
    case LUA_PROPERTY_TYPE_BOOL:
        property = new LuaBoolObjectProperty<Class>(index, name, defaultValue, flagText, description);
        break;
    case LUA_PROPERTY_TYPE_FLOAT:
        property = new LuaFloatObjectProperty<Class>(index, name, defaultValue, flagText, description);
        break;
    case LUA_PROPERTY_TYPE_UH:
        property = new LuaUHObjectProperty<Class>(index, name, defaultValue, flagText, description);
        break;
    case LUA_PROPERTY_TYPE_STRING:
        property = new LuaDynamicStringObjectProperty<Class>(index, name, defaultValue, flagText, description);
        break;
    default:
        return false;
    }
    objectClass.addProperty(property);
    return true;
}

/// The untyped form of bindAddPropertyFunction<Class>.
void bindAddPropertyFunction(lua_State* L, qz::script::ScriptClass& scriptClass,
                             StaticObjectInitializer::LuaPropertyAdder adder);

/// Binds the static script function "addProperty" (type, name, default, flags,
/// description) of Class's script class; a call declares a property through
/// StaticObjectInitializer::addLuaProperty<Class>. For the classes whose start-up scripts
/// add properties; call it from the class's registration block.
template <typename Class>
void bindAddPropertyFunction(lua_State* L)
{
    const StaticObjectInitializer::LuaPropertyAdder adder = &StaticObjectInitializer::addLuaProperty<Class>;
    bindAddPropertyFunction(L, Class::getScriptClass(), adder);
}

} // namespace qz::engine::base
