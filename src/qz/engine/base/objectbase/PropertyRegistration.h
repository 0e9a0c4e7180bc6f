#pragma once

#include "qz/engine/base/EnumObjectProperty.h"
#include "qz/engine/base/ObjectPropertyKinds.h"
#include "qz/engine/base/objectbase/ClassRegistrar.h"

#include <type_traits>

// The property lines of a class's registration block:
//
//     r.property("MinHealth", &Door::getMinHealth, &Door::setMinHealth, 10.0f, "NoSave", "...");
//     r.enumProperty("Mode", &Door::getMode, &Door::setMode, Door::MODE_OPEN);

namespace qz::engine::base {

/// The property kind of a value type (every kind but enums).
template <typename Value>
struct PropertyKindOf;

#define QZ_OBJECT_PROPERTY_KIND_OF(Name, Code, PairCode)                                                             \
    template <>                                                                                                      \
    struct PropertyKindOf<typename TypedPair<PairCode>::Value>                                                       \
    {                                                                                                                \
        using Kind = Name##PropertyKind;                                                                             \
    };
QZ_OBJECT_PROPERTY_KINDS(QZ_OBJECT_PROPERTY_KIND_OF)
#undef QZ_OBJECT_PROPERTY_KIND_OF

namespace detail {

template <typename Getter>
struct GetterTraits;
template <typename Owner, typename Result>
struct GetterTraits<Result (Owner::*)() const>
{
    using Type = Result;
};

template <typename Setter>
struct SetterTraits;
template <typename Owner, typename Argument>
struct SetterTraits<void (Owner::*)(Argument)>
{
    using Type = Argument;
};

} // namespace detail

} // namespace qz::engine::base

namespace qz::engine::base::objectbase {

template <typename C>
template <typename Getter, typename Setter, typename Default>
ClassRegistrar<C>& ClassRegistrar<C>::property(const char* name, Getter getter, Setter setter,
                                               const Default& defaultValue, const char* flagText,
                                               const char* description)
{
    using GetterResult = typename detail::GetterTraits<Getter>::Type;
    using SetterArg = typename detail::SetterTraits<Setter>::Type;
    using Value = std::remove_cvref_t<GetterResult>;
    static_assert(!std::is_enum_v<Value>, "enum-valued properties are declared with enumProperty");
    using Kind = typename PropertyKindOf<Value>::Kind;
    using Property = TypedObjectProperty<Kind, C, GetterResult, SetterArg>;
    addOwnProperty([&](std::int32_t index) {
        // Registered names are static: permanent, so copying them never takes the string lock.
        return new Property(index, qz::string::DynamicString::constructStatic(name), Value(defaultValue), flagText,
                            description, getter, setter);
    });
    return *this;
}

template <typename C>
template <typename Getter, typename Setter, typename E>
ClassRegistrar<C>& ClassRegistrar<C>::enumProperty(const char* name, Getter getter, Setter setter, E defaultValue,
                                                   const char* flagText, const char* description)
{
    static_assert(std::is_enum_v<E>, "enumProperty takes an enum default");
    // Scripts of the state name the values by the enum's constants.
    if (lua_State* L = getLuaState())
        EnumType<E>::registerToLua(L);
    addOwnProperty([&](std::int32_t index) {
        return new EnumObjectProperty<C, E>(index, qz::string::DynamicString::constructStatic(name), defaultValue,
                                            flagText, description, getter, setter);
    });
    return *this;
}

} // namespace qz::engine::base::objectbase
