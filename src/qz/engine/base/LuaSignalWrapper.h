#pragma once

#include "qz/engine/base/LuaBindWrapper.h"
#include "qz/engine/base/objectbase/ClassRegistrar.h"
#include "qz/script/LuaArguments.h"
#include "qz/util/Signal1.h"

struct lua_State;

namespace qz::engine::base {

namespace detail {

/// A registry reference to the function at index, or a negative value when it is none.
int referenceLuaFunction(lua_State* L, int index);
/// Calls the referenced function with the event as a const object of eventClass (without
/// arguments for a null event); a failure
/// is reported to the script log under the signal's name and the stack is left as it was.
void callLuaSignalFunction(lua_State* L, int reference, const void* event, qz::script::ScriptClass& eventClass,
                           const char* signalName);

} // namespace detail

/// A class's record of one of its signals that scripts may connect to, under the signal's
/// Lua name. Kept in the class's signal-wrapper list for the whole run; the generated class
/// wrapper gives each an index constant and a connect function.
class ILuaSignalWrapper
{
public:
    /// name is kept by pointer: registrations pass texts that live for the whole run.
    explicit ILuaSignalWrapper(const char* name) : m_name(name) {}
    virtual ~ILuaSignalWrapper() = default;

    ILuaSignalWrapper(const ILuaSignalWrapper&) = delete;
    ILuaSignalWrapper& operator=(const ILuaSignalWrapper&) = delete;

    /// Connects the Lua function at targetIndex to the signal of the object at objectIndex.
    /// The connection that scripts hold (owned by the caller, usually pushed adopted), or null
    /// when the object is not one of the class (or is const) or the target is no function.
    virtual LuaBindWrapper* connect(lua_State* L, int objectIndex, int targetIndex) const = 0;

    const char* getName() const { return m_name; }

private:
    const char* m_name;
};

/// The signal member `signal` of Class, whose emissions carry a const Event&. Each emission
/// calls the connected Lua function with the event as a const object of Event's script class;
/// a failing function is reported to the script log and does not stop the emission.
template <typename Class, typename Event>
class LuaSignalWrapper final : public ILuaSignalWrapper
{
public:
    using SignalType = qz::util::Signal1<void, const Event&>;

    LuaSignalWrapper(const char* name, SignalType Class::*signal) : ILuaSignalWrapper(name), m_signal(signal) {}

    LuaBindWrapper* connect(lua_State* L, int objectIndex, int targetIndex) const override
    {
        Class* object = nullptr;
        if (!qz::script::luaToObject(L, objectIndex, qz::script::BOUND_OBJECT_CONST, false, object,
                                     Class::getScriptClass()) ||
            object == nullptr)
            return nullptr;
        const int reference = detail::referenceLuaFunction(L, targetIndex);
        if (reference < 0)
            return nullptr;
        const char* name = getName();
        auto binding = (object->*m_signal).connect([L, reference, name](const Event& event) {
            detail::callLuaSignalFunction(L, reference, &event, Event::getScriptClass(), name);
        });
        return new LuaBindWrapper(binding, L, reference, name);
    }

private:
    SignalType Class::*m_signal;
};

} // namespace qz::engine::base

namespace qz::engine::base::objectbase {

template <typename C>
template <typename Target, typename Event>
ClassRegistrar<C>& ClassRegistrar<C>::signal(const char* name, qz::util::Signal1<void, const Event&> Target::*member)
{
    static_assert(std::is_base_of_v<Target, C>, "the signal must be one of the class or of an ancestor");
    addOwnLuaSignalWrapper(new LuaSignalWrapper<Target, Event>(name, member));
    return *this;
}

} // namespace qz::engine::base::objectbase
