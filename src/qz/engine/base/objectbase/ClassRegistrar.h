#pragma once

#include "qz/engine/base/StaticObjectInitializer.h"
#include "qz/engine/base/objectbase/ClassFunction.h"
#include "qz/engine/base/objectbase/ClassId.h"
#include "qz/engine/base/objectbase/IObject.h"
#include "qz/engine/base/objectbase/ObjectClass.h"
#include "qz/engine/base/streambase/ObjectInputStream.h"
#include "qz/engine/base/streambase/ObjectOutputStream.h"
#include "qz/script/ClassLuaWrapper.h"
#include "qz/script/LuaState.h"
#include "qz/script/LuaWrapper.h"
#include "qz/script/ScriptClass.h"
#include "qz/util/SerializableFunction.h"

#include <cstdint>
#include <type_traits>

namespace qz::util {
template <typename R, typename A1>
class Signal1;
}

namespace qz::engine::base::objectbase {

/// The namespace parts of a dotted Lua namespace ("engine.base.typebase"), in the form a
/// ScriptClass keeps: static texts ending with an empty one. Kept in a function-level
/// static beside the script class that points at it.
class ScriptNamespace
{
public:
    static constexpr int MAX_PARTS = 15;
    static constexpr int MAX_LENGTH = 255;

    /// An empty text makes a global class. Texts longer than MAX_LENGTH or with more than
    /// MAX_PARTS parts are cut there.
    explicit ScriptNamespace(const char* dottedName);

    ScriptNamespace(const ScriptNamespace&) = delete;
    ScriptNamespace& operator=(const ScriptNamespace&) = delete;

    const char* const* getParts() const { return m_parts; }

private:
    char m_text[MAX_LENGTH + 1];
    const char* m_parts[MAX_PARTS + 1];
};

/// The destroy function of a reflected class's script objects that Lua owns.
template <typename C>
void destroyBoundObject(void* object)
{
    delete static_cast<IObject*>(static_cast<C*>(object));
}

/// The bound form of a class's static accessor: records reach scripts as const references.
template <ObjectClass* (*Accessor)()>
const ObjectClass* constObjectClassOf()
{
    return Accessor();
}

/// The bound form of a class's id: a Lua-owned "ClassId" copy.
template <ObjectClass* (*Accessor)()>
ClassIdValue classIdOf()
{
    return ClassIdValue{Accessor()->getClassId()};
}

/// Binds "getStaticObjectClass" and "getStaticClassId", which every reflected class has.
template <typename C>
void bindStaticAccessors(lua_State* L)
{
    qz::script::bindClassFunction(L, C::getScriptClass(), "getStaticObjectClass",
                                  &constObjectClassOf<&C::getStaticObjectClass>);
    qz::script::bindClassFunction(L, C::getScriptClass(), "getStaticClassId", &classIdOf<&C::getStaticObjectClass>);
}

/// The `r` of a class's registration block: appends the class's own members after the
/// inherited ones, each with the index of its position, and binds its script functions.
/// Member kinds defined elsewhere (properties, listeners) build on the addOwn... hooks.
template <typename C>
class ClassRegistrar
{
public:
    using MemberBlock = void (*)(ClassRegistrar& r);

    ClassRegistrar(qz::script::LuaState* state, ObjectClass& objectClass)
        : m_state(state), m_objectClass(objectClass)
    {
    }

    /// The registration protocol of class C with parent C::Super. false, changing nothing,
    /// when C registered before in this run.
    static bool run(bool& registered, qz::script::LuaState* state, const char* name, std::int32_t kind,
                    std::uint32_t classId, const char* flagText, MemberBlock members)
    {
        if (registered)
            return false;
        registered = true;
        // Registration starts from empty tables whatever static set-up ran before.
        ObjectClass::initializeStatic(name, kind, classId, "");
        ObjectClass& objectClass = *C::getStaticObjectClass();
        lua_State* L = state != nullptr ? state->getLuaState() : nullptr;
        if (L != nullptr)
            C::getScriptClass().registerToLua(L);
        C::Super::registerToLua(state);
        objectClass.inheritFrom(C::Super::getStaticObjectClass(), flagText);
        ClassRegistrar r(state, objectClass);
        members(r);
        if (L != nullptr)
        {
            bindStaticAccessors<C>(L);
            qz::script::ScriptClass& scriptClass = C::getScriptClass();
            r.m_scriptFiles[r.m_scriptFileCount] = nullptr;
            qz::script::writeClassLuaWrapper(*state, scriptClass.getNamespaceParts(), scriptClass.getClassName(),
                                             r.m_scriptFiles, objectClass);
        }
        return true;
    }

    /// Lists the signal member of the class under name for scripts to connect to (defined
    /// in LuaSignalWrapper.h, which classes that list signals include).
    template <typename Target, typename Event>
    ClassRegistrar& signal(const char* name, qz::util::Signal1<void, const Event&> Target::*member);

    /// Binds a static function or a method as a script function of the class, named
    /// "<full class name>.<name>" in its error messages.
    template <typename F>
    ClassRegistrar& function(const char* name, F function)
    {
        if (lua_State* L = getLuaState())
            qz::script::bindClassFunction(L, C::getScriptClass(), name, function);
        return *this;
    }

    /// Appends a serialisable call of method (which ends with the calling context, const
    /// FunctionInfo&) as the class's next ClassFunction, for deferred, network and recorded
    /// calls. signature is the parameter list as text.
    template <typename Target, typename... Params>
    ClassRegistrar& callable(const char* name, void (Target::*method)(Params...), const char* signature = "")
    {
        static_assert(std::is_base_of_v<Target, C>, "the method must be one of the class or of an ancestor");
        addOwnFunction(name,
                       new qz::util::SerializableFunctionN<streambase::ObjectInputStream,
                                                           streambase::ObjectOutputStream, Target, Params...>(method),
                       signature);
        return *this;
    }

    /// Appends the callable function entry made from the arguments, with the next index.
    ClassFunction* addOwnFunction(const char* name, qz::util::SerializableFunctionBase* callable,
                                  const char* signature)
    {
        auto* entry = new ClassFunction(m_objectClass.getFunctionCount(), name, callable, signature);
        m_objectClass.addFunction(entry);
        return entry;
    }

    /// Appends a property read and written through the class's getter and setter. The kind
    /// follows from the getter's result (a const reference makes the Ref form); the default
    /// is converted to the kind's value. Defined in PropertyRegistration.h, which classes
    /// that declare properties include.
    template <typename Getter, typename Setter, typename Default>
    ClassRegistrar& property(const char* name, Getter getter, Setter setter, const Default& defaultValue,
                             const char* flagText = "", const char* description = "");
    /// The same for an enum-valued property (the enum needs a fixed underlying type: streams and
    /// scripts may carry any 32-bit value); the enum's EnumDescription names its values,
    /// and registering with a Lua state makes the enum's class and constants known to it.
    template <typename Getter, typename Setter, typename E>
    ClassRegistrar& enumProperty(const char* name, Getter getter, Setter setter, E defaultValue,
                                 const char* flagText = "", const char* description = "");

    /// Hook for properties: create(index) makes the property with the given index (the
    /// current count), which is then appended.
    template <typename Create>
    ObjectProperty* addOwnProperty(Create&& create)
    {
        ObjectProperty* property = create(m_objectClass.getPropertyCount());
        m_objectClass.addProperty(property);
        return property;
    }

    /// Hook for event listeners, as addOwnProperty.
    template <typename Create>
    eventbase::ObjectEventListener* addOwnEventListener(Create&& create)
    {
        eventbase::ObjectEventListener* listener = create(m_objectClass.getEventListenerCount());
        m_objectClass.addEventListener(listener);
        return listener;
    }

    /// Appends a listener named name that hands events of type Event to handler, a method of
    /// the class or of an ancestor; flagText lists listener flag words ("NoSave|NoNetSync").
    /// Defined in qz/engine/base/eventbase/ListenerRegistration.h, which classes that
    /// declare listeners include.
    template <typename Target, typename Event>
    ClassRegistrar& listener(const char* name, void (Target::*handler)(Event*), const char* flagText = "");

    /// Hook for script signal wrappers; they have no index.
    void addOwnLuaSignalWrapper(ILuaSignalWrapper* wrapper) { m_objectClass.addLuaSignalWrapper(wrapper); }

    /// A script file to run when the class registers in a state, before its generated
    /// accessors; up to MAX_SCRIPT_FILES, further ones are ignored.
    ClassRegistrar& scriptFile(const char* path)
    {
        if (m_scriptFileCount < MAX_SCRIPT_FILES)
            m_scriptFiles[m_scriptFileCount++] = path;
        return *this;
    }

    ObjectClass& getObjectClass() const { return m_objectClass; }
    qz::script::LuaState* getState() const { return m_state; }
    /// The raw state, or null when the class registers without one.
    lua_State* getLuaState() const { return m_state != nullptr ? m_state->getLuaState() : nullptr; }

private:
    static constexpr int MAX_SCRIPT_FILES = 8;

    qz::script::LuaState* m_state;
    ObjectClass& m_objectClass;
    const char* m_scriptFiles[MAX_SCRIPT_FILES + 1] = {};
    int m_scriptFileCount = 0;
};

} // namespace qz::engine::base::objectbase

/// The reflection of a class that has QZ_OBJECT in its body: one block in the class's own
/// .cpp, inside the class's namespace, followed by the member block with its registrar `r`:
///
///     QZ_REFLECT(TypeRoot, "RooT", 2, "engine.base.typebase", "EditorAbstract")
///     {
///         r.function("getTypeCount", &TypeRoot::getTypeCount);
///     }
///
/// idText is the class id's four characters, kind the environment level of its objects,
/// luaNamespace the dotted script namespace ("" for a global class), flagText the class
/// flags. Also queues the class's Lua registration at static initialisation.
#define QZ_REFLECT(Class, idText, kind, luaNamespace, flagText)                                                   \
    static void qzReflectMembers_##Class(::qz::engine::base::objectbase::ClassRegistrar<Class>& r);              \
    ::qz::engine::base::objectbase::ObjectClass* Class::getStaticObjectClass()                                   \
    {                                                                                                            \
        static ::qz::engine::base::objectbase::ObjectClass* const objectClass =                                  \
            ::qz::engine::base::objectbase::ObjectClass::findOrCreate(                                           \
                #Class, kind, ::qz::engine::base::objectbase::makeClassId(idText), "");                          \
        return objectClass;                                                                                      \
    }                                                                                                            \
    ::qz::engine::base::objectbase::ObjectClass* Class::getObjectClass() const                                   \
    {                                                                                                            \
        return getStaticObjectClass();                                                                           \
    }                                                                                                            \
    bool Class::isOfClass(const ::qz::engine::base::objectbase::ObjectClass* objectClass) const                 \
    {                                                                                                            \
        return getStaticObjectClass()->isOfClass(objectClass);                                                   \
    }                                                                                                            \
    ::qz::script::ScriptClass& Class::getScriptClass()                                                           \
    {                                                                                                            \
        static const ::qz::engine::base::objectbase::ScriptNamespace scriptNamespace(luaNamespace);              \
        static ::qz::script::ScriptClass scriptClass(scriptNamespace.getParts(), #Class, &Super::getScriptClass(), \
                                                     &::qz::engine::base::objectbase::destroyBoundObject<Class>); \
        return scriptClass;                                                                                      \
    }                                                                                                            \
    ::qz::script::ScriptClass& Class::getObjectScriptClass() const                                               \
    {                                                                                                            \
        return getScriptClass();                                                                                 \
    }                                                                                                            \
    bool Class::registerToLua(::qz::script::LuaState* state)                                                     \
    {                                                                                                            \
        static bool registered = false;                                                                          \
        return ::qz::engine::base::objectbase::ClassRegistrar<Class>::run(                                       \
            registered, state, #Class, kind, ::qz::engine::base::objectbase::makeClassId(idText), flagText,      \
            &qzReflectMembers_##Class);                                                                          \
    }                                                                                                            \
    [[maybe_unused]] static const bool qzLuaRegistration_##Class =                                               \
        ::qz::engine::base::StaticObjectInitializer::getInstance()->addLuaRegistration(                          \
            &Class::registerToLua, Class::getStaticObjectClass());                                               \
    static void qzReflectMembers_##Class([[maybe_unused]] ::qz::engine::base::objectbase::ClassRegistrar<Class>& r)
