#pragma once

#include "qz/script/LuaArguments.h"
#include "qz/script/LuaErrors.h"
#include "qz/script/LuaRegistration.h"
#include "qz/script/LuaWrapper.h"
#include "qz/script/ScriptClass.h"

#include <cstddef>
#include <cstdint>
#include <new>
#include <tuple>
#include <type_traits>
#include <utility>

struct lua_State;

namespace qz::script {

// The pieces every bound value type (vectors, colours, handles, GUIDs) is made of: its
// class record, copies pushed to Lua, objects read back, constructors and the closures of
// its methods. Each type's getScriptClass<T>() specialisation is declared before use.

template <typename T>
ScriptClass& getScriptClass();

template <typename T>
void destroyValue(void* object)
{
    delete static_cast<T*>(object);
}

template <typename T>
bool equalValues(const void* first, const void* second)
{
    return *static_cast<const T*>(first) == *static_cast<const T*>(second);
}

/// The record of value type T with its hooks, made on first use (on the main thread) and
/// kept until the process ends.
template <typename T>
ScriptClass& makeValueScriptClass(const char* name, ScriptClass::ToStringFunction text,
                                  ScriptClass::EqualFunction equal = &equalValues<T>)
{
    static ScriptClass scriptClass(nullptr, name, nullptr, &destroyValue<T>);
    static bool made = false;
    if (!made)
    {
        made = true;
        scriptClass.setToStringFunction(text);
        scriptClass.setEqualFunction(equal);
    }
    return scriptClass;
}

/// Lua owns the copy (adopted unless told otherwise). Nil when the allocation fails (a null
/// object is pushed as nil).
template <typename T>
void pushValueCopy(lua_State* L, const T& value, std::uint32_t flags = BOUND_OBJECT_ADOPTED)
{
    getScriptClass<T>().pushBoundObject(L, new (std::nothrow) T(value), flags);
}

/// A bound T of any flags at index (nil refused).
template <typename T>
T* readValueObject(lua_State* L, int index)
{
    T* object = nullptr;
    if (!luaToObject(L, index, 0u, false, object, getScriptClass<std::remove_const_t<T>>()))
        return nullptr;
    return object;
}

/// Copies a bound T of any flags at index into out; false for nil and anything else (out
/// untouched).
template <typename T>
bool readValueCopy(lua_State* L, int index, T& out)
{
    const T* value = readValueObject<T>(L, index);
    if (value == nullptr)
        return false;
    out = *value;
    return true;
}

/// Whether the class table in L holds name (a method) or, for "__call", whether the class
/// has a constructor. False before the class is registered in L.
bool hasClassEntry(lua_State* L, const ScriptClass& scriptClass, const char* name);

/// Makes the class table; false when L has the class with entry (a method, or "__call" for
/// the constructor) already. Pushing an object registers the bare class, so the table alone
/// proves nothing.
bool beginValueRegistration(lua_State* L, ScriptClass& scriptClass, const char* entry);

/// Adds one overload to the constructor of the class (registered in L already).
void addValueConstructor(lua_State* L, ScriptClass& scriptClass, ConstructorCheck check,
                         ConstructorFunction construct);

/// The text of a string or number argument at index as Lua makes it, except that a number is
/// narrowed to float first, as the engine's Lua holds it ("%.14g" into buffer).
const char* readArgumentText(lua_State* L, int index, char (&buffer)[32]);

/// Constructor check of the one-text constructors: exactly one argument that Lua's string
/// test passes (strings and numbers).
bool checkOneTextArgument(lua_State* L);

/// A number argument at index read as float; false for anything that is not a number.
bool readNumberArgument(lua_State* L, int index, float& out);

/// How a value method reads one argument: a number as float, or a bound value of any flags.
template <typename A>
struct ValueMethodArgument
{
    using Stored = float;
    static bool read(lua_State* L, int index, float& out) { return readNumberArgument(L, index, out); }
    static float get(float value) { return value; }
};
template <typename U>
struct ValueMethodArgument<const U&>
{
    using Stored = const U*;
    static bool read(lua_State* L, int index, const U*& out)
    {
        out = readValueObject<U>(L, index);
        return out != nullptr;
    }
    static const U& get(const U* value) { return *value; }
};

/// The usual results of value methods: a bool or float as itself, a value type as an
/// adopted copy.
struct PushValueMethodResult
{
    template <typename R>
    static void push(lua_State* L, const R& result)
    {
        if constexpr (std::is_same_v<R, bool> || std::is_same_v<R, float>)
            pushValue(L, result);
        else
            pushValueCopy(L, result);
    }
};

/// The closure of a method R f(Self&, Args...) of the class CLASS() gives: a const Self
/// accepts const objects, a mutable one refuses them. The count is checked first, then each
/// argument, then self; Push::push(L, result) pushes the result.
template <typename Push, ScriptClass& (*CLASS)(), typename Self, typename R, typename... Args>
struct ValueMethodClosure
{
    using Function = R (*)(Self&, Args...);
    using Value = std::remove_const_t<Self>;
    static constexpr bool MUTABLE = !std::is_const_v<Self>;

    static int call(lua_State* L)
    {
        // The object is read with the frame; reading it changes nothing on the stack, and
        // it is judged only after the count and the arguments.
        const detail::MethodFrame frame = detail::luaMethodFrame(L, MUTABLE ? BOUND_OBJECT_CONST : 0u, CLASS());
        constexpr int expected = static_cast<int>(sizeof...(Args));
        const int received = frame.argumentCount - 1;
        if (received != expected)
            return raiseArgumentCountError(L, expected, received);
        std::tuple<typename ValueMethodArgument<Args>::Stored...> arguments;
        const int failed = readAll(L, arguments, std::index_sequence_for<Args...>{});
        if (failed != 0)
            return raiseArgumentTypeError(L, failed, failed + 1);
        if (frame.object == nullptr)
            return MUTABLE ? raiseConstObjectError(L) : raiseInvalidObjectError(L);
        const Function function = detail::copyFunction<Function>(frame.function);
        Self& self = *static_cast<Value*>(frame.object);
        return std::apply(
                [&](auto... stored) {
                    if constexpr (std::is_void_v<R>)
                    {
                        function(self, ValueMethodArgument<Args>::get(stored)...);
                        return 0;
                    }
                    else
                    {
                        Push::push(L, function(self, ValueMethodArgument<Args>::get(stored)...));
                        return 1;
                    }
                },
                arguments);
    }

    template <typename Tuple, std::size_t... I>
    static int readAll(lua_State* L, Tuple& arguments, std::index_sequence<I...>)
    {
        (void)L;
        (void)arguments;
        int failed = 0;
        ((failed == 0 && !ValueMethodArgument<Args>::read(L, static_cast<int>(I) + 2, std::get<I>(arguments))
                  ? (failed = static_cast<int>(I) + 1)
                  : 0),
         ...);
        return failed;
    }
};

/// Binds function as method name of the class CLASS() gives (registered in L already).
template <typename Push, ScriptClass& (*CLASS)(), typename Self, typename R, typename... Args>
void bindValueMethodOf(lua_State* L, const char* name, R (*function)(Self&, Args...))
{
    registerClassFunction(L, name, reinterpret_cast<const void*>(&function), sizeof(function),
                          &ValueMethodClosure<Push, CLASS, Self, R, Args...>::call, CLASS());
}

/// Binds function as method name of Self's own class.
template <typename Push = PushValueMethodResult, typename Self, typename R, typename... Args>
void bindValueMethod(lua_State* L, const char* name, R (*function)(Self&, Args...))
{
    bindValueMethodOf<Push, &getScriptClass<std::remove_const_t<Self>>>(L, name, function);
}

} // namespace qz::script
