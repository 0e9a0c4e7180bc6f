#pragma once

#include "qz/engine/base/TypedObjectProperty.h"

// The value kinds of properties and the names of their three forms:
//   <Kind>ObjectPropertyBase, <Kind>ObjectProperty<Class>, <Kind>ObjectPropertyContainer,
// and for the kinds whose getters may return a const reference, <Kind>RefObjectProperty<Class>
// (with <Kind>RefObjectPropertyBase and <Kind>RefObjectPropertyContainer naming the same
// base and container). Enum properties (17) carry their value through the Int pair and have
// their own per-class forms (EnumObjectProperty.h).

/// X(Name, value-type code, pair code) for every kind that has property classes, enums aside.
#define QZ_OBJECT_PROPERTY_KINDS(X)                                                                                   \
    X(Bool, 1, 1)                                                                                                     \
    X(Char, 2, 2)                                                                                                     \
    X(Short, 4, 4)                                                                                                    \
    X(Int, 6, 6)                                                                                                      \
    X(UnsignedInt, 7, 7)                                                                                              \
    X(Float, 8, 8)                                                                                                    \
    X(UH, 10, 10)                                                                                                     \
    X(GUID, 11, 11)                                                                                                   \
    X(VC2, 12, 12)                                                                                                    \
    X(VC3, 13, 13)                                                                                                    \
    X(QUAT, 15, 15)                                                                                                   \
    X(COL, 16, 16)                                                                                                    \
    X(DynamicString, 18, 18)                                                                                          \
    X(TemporaryHeapString, 19, 19)                                                                                    \
    X(IntPropertyArray, 21, 21)                                                                                       \
    X(FloatPropertyArray, 22, 22)                                                                                     \
    X(UHPropertyArray, 23, 23)                                                                                        \
    X(VC2PropertyArray, 24, 24)                                                                                       \
    X(VC3PropertyArray, 25, 25)                                                                                       \
    X(QUATPropertyArray, 27, 27)                                                                                      \
    X(COLPropertyArray, 28, 28)                                                                                       \
    X(DynamicStringPropertyArray, 29, 29)                                                                             \
    X(TemporaryHeapStringPropertyArray, 30, 30)                                                                       \
    X(StateContextHandle, 31, 31)                                                                                     \
    X(StateContextHandlePropertyArray, 32, 32)                                                                        \
    X(GlobalContextHandlePropertyArray, 34, 34)                                                                       \
    X(BitSet, 35, 35)                                                                                                 \
    X(Time, 36, 36)

/// The kinds that also have Ref forms.
#define QZ_OBJECT_PROPERTY_REF_KINDS(X)                                                                               \
    X(VC2)                                                                                                            \
    X(VC3)                                                                                                            \
    X(QUAT)                                                                                                           \
    X(COL)                                                                                                            \
    X(TemporaryHeapString)                                                                                            \
    X(BitSet)

namespace qz::engine::base {

#define QZ_OBJECT_PROPERTY_KIND_TAG(Name, Code, PairCode)                                                            \
    struct Name##PropertyKind                                                                                        \
    {                                                                                                                \
        static constexpr std::int32_t CODE = Code;                                                                   \
        static constexpr std::int32_t PAIR = PairCode;                                                               \
        static const char* typeName() { return #Name; }                                                              \
    };                                                                                                               \
    using Name##ObjectPropertyBase = TypedObjectPropertyBase<Name##PropertyKind>;                                    \
    using Name##ObjectPropertyContainer = TypedObjectPropertyContainer<Name##PropertyKind>;                          \
    extern template class TypedObjectPropertyBase<Name##PropertyKind>;                                               \
    extern template class TypedObjectPropertyContainer<Name##PropertyKind>;
QZ_OBJECT_PROPERTY_KINDS(QZ_OBJECT_PROPERTY_KIND_TAG)
#undef QZ_OBJECT_PROPERTY_KIND_TAG

/// Enums: value-type code 17, values carried through the Int pair. The per-class form and
/// the container keep the enum's tables (EnumObjectProperty.h).
struct EnumPropertyKind
{
    static constexpr std::int32_t CODE = 17;
    static constexpr std::int32_t PAIR = 6;
    static const char* typeName() { return "Enum"; }
};
using EnumObjectPropertyBase = TypedObjectPropertyBase<EnumPropertyKind>;
extern template class TypedObjectPropertyBase<EnumPropertyKind>;

/// The per-class form of a kind: the getter returns the value, the setter takes the
/// kind's parameter (the value, by const reference for composite kinds).
template <typename Kind, typename Class>
using PlainObjectProperty = TypedObjectProperty<Kind, Class, typename TypedObjectPropertyBase<Kind>::Value,
                                                typename TypedObjectPropertyBase<Kind>::Param>;
/// The Ref form: the getter returns a const reference, which the property copies.
template <typename Kind, typename Class>
using RefObjectProperty = TypedObjectProperty<Kind, Class, const typename TypedObjectPropertyBase<Kind>::Value&,
                                              typename TypedObjectPropertyBase<Kind>::Param>;

#define QZ_OBJECT_PROPERTY_CLASS_FORM(Name, Code, PairCode)                                                          \
    template <typename Class>                                                                                        \
    using Name##ObjectProperty = PlainObjectProperty<Name##PropertyKind, Class>;
QZ_OBJECT_PROPERTY_KINDS(QZ_OBJECT_PROPERTY_CLASS_FORM)
#undef QZ_OBJECT_PROPERTY_CLASS_FORM

#define QZ_OBJECT_PROPERTY_REF_FORM(Name)                                                                            \
    using Name##RefObjectPropertyBase = Name##ObjectPropertyBase;                                                    \
    using Name##RefObjectPropertyContainer = Name##ObjectPropertyContainer;                                          \
    template <typename Class>                                                                                        \
    using Name##RefObjectProperty = RefObjectProperty<Name##PropertyKind, Class>;
QZ_OBJECT_PROPERTY_REF_KINDS(QZ_OBJECT_PROPERTY_REF_FORM)
#undef QZ_OBJECT_PROPERTY_REF_FORM

} // namespace qz::engine::base
