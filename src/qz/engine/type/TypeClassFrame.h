#pragma once

#include "qz/engine/base/ObjectProperty.h"
#include "qz/engine/base/StaticObjectInitializer.h"
#include "qz/engine/base/objectbase/ClassRegistrar.h"
#include "qz/engine/base/objectbase/ObjectFactory.h"
#include "qz/engine/base/objectbase/PropertyRegistration.h"
#include "qz/engine/base/typebase/EnvPointer.h"
#include "qz/engine/base/typebase/TypeBase.h"
#include "qz/engine/base/typebase/TypeManager.h"
#include "qz/string/DynamicString.h"

#include <cstdint>
#include <type_traits>

// The frame of the engine's abstract type classes (qz::engine::type): subclasses of
// TypeBase whose objects are types of one resource kind. Each class is one declaration in
// its .cpp:
//
//     QZ_REFLECT(AbstractFontType, "AFoT", 2, "engine.type", "") { r.property(...); }
//     QZ_FACTORY(AbstractFontType, EnvPointer, "qz::engine::base::typebase::EnvPointer", 2);
//     QZ_TYPE_CLASS_STATIC_TYPE(AbstractFontType, "AbstractFont", "EditorAbstract|GameAbstract");
//
// and its constructor calls markAbstractTypeClass. Properties stored in a field of their own
// are declared in the class body with QZ_TYPE_CLASS_FIELD.

namespace qz::engine::type {

/// Sets the flags every object of an abstract type class starts with: EditorAbstract and
/// GameAbstract, so that such a type takes part in nothing until its data clears them.
void markAbstractTypeClass(base::typebase::TypeBase& type);

/// The static type of a type class: an object of the class itself named staticTypeName,
/// under the type root when parentClass is TypeBase's, else under the parent class's static
/// type (whose own creation runs first). Made once per type manager; every call marks the
/// type as matching its script again. flagText is handed to the type, which keeps the
/// flags its constructor set. Null when the type cannot be made (a taken name, no factory).
base::typebase::TypeBase* createTypeClassStaticType(base::typebase::TypeManager& manager,
                                                    base::objectbase::ObjectClass* objectClass,
                                                    base::objectbase::ObjectClass* parentClass,
                                                    const char* staticTypeName, const char* flagText);

/// Runs the static-type registration of objectClass against manager; the class's static
/// type, or null when it has none or it cannot be made.
base::typebase::TypeBase* ensureStaticType(base::typebase::TypeManager& manager,
                                           base::objectbase::ObjectClass* objectClass);

/// The property of type named name, its index looked up once into cache.
base::ObjectProperty* cachedTypeProperty(base::typebase::TypeBase& type, const char* name, std::int32_t& cache);

/// A member setter: writes value through the type's reflected property, so that the change
/// is announced as an edit is.
template <typename Value>
void setThroughProperty(base::typebase::TypeBase& type, const char* name, std::int32_t& cache, const Value& value)
{
    base::ObjectProperty* property = cachedTypeProperty(type, name, cache);
    if (property == nullptr)
        return;
    if constexpr (std::is_same_v<Value, bool>)
        property->setBool(&type, value);
    else if constexpr (std::is_same_v<Value, float>)
        property->setFloat(&type, value);
    else if constexpr (std::is_enum_v<Value>)
        property->setInt(&type, static_cast<std::int32_t>(value));
    else if constexpr (std::is_same_v<Value, std::int32_t>)
        property->setInt(&type, value);
    else
        property->setDynamicString(&type, value);
}

} // namespace qz::engine::type

/// A property of a type class stored in a field of its own: the field with its starting
/// value, the plain reader get<Name>, the plain writer store<Name> the property uses, and
/// the member setter set<Name>, which goes through the property.
#define QZ_TYPE_CLASS_FIELD(Value, Name, initial)                                                                 \
public:                                                                                                          \
    Value get##Name() const { return m_##Name; }                                                                 \
    void store##Name(Value value) { m_##Name = value; }                                                          \
    void set##Name(const Value& value)                                                                           \
    {                                                                                                            \
        static std::int32_t cache = -1;                                                                          \
        ::qz::engine::type::setThroughProperty(*this, #Name, cache, value);                                     \
    }                                                                                                            \
                                                                                                                 \
private:                                                                                                         \
    Value m_##Name = initial;

/// The static type of a type class, made when the type manager creates the static types.
#define QZ_TYPE_CLASS_STATIC_TYPE(Class, staticTypeName, flagText)                                                \
    [[maybe_unused]] static const bool qzTypeClassStaticType_##Class =                                           \
        ::qz::engine::base::StaticObjectInitializer::getInstance()->addTypeRegistration(                         \
            [](::qz::engine::base::typebase::TypeManager& manager) {                                             \
                ::qz::engine::type::createTypeClassStaticType(manager, Class::getStaticObjectClass(),            \
                                                              Class::Super::getStaticObjectClass(),              \
                                                              staticTypeName, flagText);                         \
            },                                                                                                   \
            Class::getStaticObjectClass())
