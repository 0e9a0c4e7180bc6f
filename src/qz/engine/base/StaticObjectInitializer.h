#pragma once

#include "qz/container/Vector.h"
#include "qz/engine/base/handle/UHTables.h"

#include <cstdint>

namespace qz::script {
class LuaState;
class ScriptObject;
} // namespace qz::script

namespace qz::engine::base {

class EnvContext;

namespace objectbase {
class IObjectFactory;
class ObjectClass;
class ObjectManager;
} // namespace objectbase

namespace typebase {
class TypeManager;
}

/// The process-wide lists that every reflected class's source file fills at static
/// initialisation: its Lua registration, its factory and its static-type creation. Nothing
/// runs when a list is filled; start-up consumes the lists in fixed places. Nothing the
/// lists point at is owned: functions and class records are static, the environment
/// pointer names are string literals.
class StaticObjectInitializer
{
public:
    /// A class's Lua registration; the state is null when classes register without one.
    using LuaRegistrationFunction = bool (*)(qz::script::LuaState* state);
    /// Makes a class's factory from the object of its environment pointer (null for a
    /// factory that names none).
    using FactoryCreateFunction = objectbase::IObjectFactory* (*)(void* environmentObject);
    /// Creates a class's static types.
    using TypeRegistrationFunction = void (*)(typebase::TypeManager& typeManager);

    struct LuaRegistration
    {
        LuaRegistrationFunction function;
        objectbase::ObjectClass* objectClass;
    };
    struct FactoryEntry
    {
        FactoryCreateFunction create;
        /// Class name of the environment pointer the factory needs, or null.
        const char* environmentPointerName;
        /// 1 application, 2 state, 3 scene.
        std::int32_t kind;
        objectbase::ObjectClass* objectClass;
    };
    struct TypeRegistration
    {
        TypeRegistrationFunction function;
        objectbase::ObjectClass* objectClass;
    };

    StaticObjectInitializer() = default;
    StaticObjectInitializer(const StaticObjectInitializer&) = delete;
    StaticObjectInitializer& operator=(const StaticObjectInitializer&) = delete;

    /// The registry, made by the first call.
    static StaticObjectInitializer* getInstance();

    /// Appends the class's Lua registration; true, for the class's static flag.
    bool addLuaRegistration(LuaRegistrationFunction function, objectbase::ObjectClass* objectClass);
    /// Appends a factory entry and marks the class as having a factory; true.
    bool addFactory(FactoryCreateFunction create, const char* environmentPointerName, std::int32_t kind,
                    objectbase::ObjectClass* objectClass);
    /// Appends the class's static-type creation; true.
    bool addTypeRegistration(TypeRegistrationFunction function, objectbase::ObjectClass* objectClass);

    /// Declares one more property of a class from its start-up script (see
    /// LuaObjectProperty.h, which defines it): type is a LuaPropertyType. False, adding
    /// nothing, for a type outside the LuaPropertyType values; the script function that
    /// called it then raises the error.
    template <typename Class>
    static bool addLuaProperty(const char* name, const qz::script::ScriptObject& defaultValue, std::int32_t type,
                               const char* flagText, const char* description);
    /// The form of addLuaProperty<Class> that a class's "addProperty" script function calls.
    using LuaPropertyAdder = bool (*)(const char* name, const qz::script::ScriptObject& defaultValue,
                                      std::int32_t type, const char* flagText, const char* description);

    /// Runs every Lua registration in list order with state, which may be null. Called
    /// once, by the application's set-up.
    void registerAllToLua(qz::script::LuaState* state);

    /// Installs into manager, in list order, the factory of every entry whose kind maps to
    /// level in kindToLevel: an entry without an environment pointer name is made without
    /// one; an entry with one is made with the object of the first entry of that name
    /// visible from context (skipped when none is), and a factory that is not context
    /// independent is then replaced by the one it makes for the context. A later factory
    /// for a class id replaces an earlier one; the manager owns what is installed here.
    void createFactories(EnvContext& context, objectbase::ObjectManager& manager,
                         const handle::LevelOfKindTable& kindToLevel, int level);

    /// Calls the static-type functions in list order in two passes: first those of
    /// component classes (ComponentBase, id "Comp", and the classes below it), then the
    /// rest, so that component types exist before the types that use them.
    void createStaticTypes(typebase::TypeManager& typeManager);

    const qz::container::Vector<LuaRegistration>& getLuaRegistrations() const { return m_luaRegistrations; }
    const qz::container::Vector<FactoryEntry>& getFactories() const { return m_factories; }
    const qz::container::Vector<TypeRegistration>& getTypeRegistrations() const { return m_typeRegistrations; }

private:
    qz::container::Vector<LuaRegistration> m_luaRegistrations;
    qz::container::Vector<FactoryEntry> m_factories;
    qz::container::Vector<TypeRegistration> m_typeRegistrations;
};

} // namespace qz::engine::base
