#pragma once

#include "qz/script/LuaArguments.h"
#include "qz/script/LuaErrors.h"
#include "qz/script/LuaRegistration.h"
#include "qz/string/DynamicString.h"
#include "qz/string/TemporaryHeapString.h"

#include <cstdint>
#include <cstring>
#include <tuple>
#include <type_traits>
#include <utility>

struct lua_State;

namespace qz::script {

// The one shape of every bound function: check the argument count, read the arguments
// in order, check the object of a method last, call, push the result. Classes bound this
// way give their descriptor through a static getScriptClass(). Argument errors are raised
// only after the read arguments are destroyed, as a Lua error leaves by a long jump; for
// the same reason an engine function that raises Lua errors itself takes no engine
// strings by value.

/// Reads one argument of type T; specialised per engine type.
template <typename T, typename = void>
struct LuaArgument;

template <>
struct LuaArgument<bool>
{
    static bool read(lua_State* L, int index, bool& out) { return luaToBool(L, index, out); }
};
template <>
struct LuaArgument<std::int32_t>
{
    static bool read(lua_State* L, int index, std::int32_t& out) { return luaToInt(L, index, out); }
};
template <>
struct LuaArgument<std::uint32_t>
{
    static bool read(lua_State* L, int index, std::uint32_t& out) { return luaToUnsignedInt(L, index, out); }
};
template <>
struct LuaArgument<std::uint16_t>
{
    static bool read(lua_State* L, int index, std::uint16_t& out) { return luaToUnsignedShort(L, index, out); }
};
template <>
struct LuaArgument<float>
{
    static bool read(lua_State* L, int index, float& out) { return luaToFloat(L, index, out); }
};
template <>
struct LuaArgument<const char*>
{
    static bool read(lua_State* L, int index, const char*& out) { return luaToText(L, index, out); }
};
template <>
struct LuaArgument<qz::string::DynamicString>
{
    static bool read(lua_State* L, int index, qz::string::DynamicString& out)
    {
        return luaToDynamicString(L, index, out);
    }
};
template <>
struct LuaArgument<qz::string::TemporaryHeapString>
{
    static bool read(lua_State* L, int index, qz::string::TemporaryHeapString& out)
    {
        return luaToTemporaryHeapString(L, index, out);
    }
};
/// A bound object: const pointers accept const objects, others refuse them; nil is null.
template <typename T>
struct LuaArgument<T*, std::void_t<decltype(std::remove_const_t<T>::getScriptClass())>>
{
    static bool read(lua_State* L, int index, T*& out)
    {
        void* object = nullptr;
        if (!luaToObject(L, index, std::is_const_v<T> ? 0u : BOUND_OBJECT_CONST, true, object,
                         std::remove_const_t<T>::getScriptClass()))
            return false;
        out = static_cast<T*>(object);
        return true;
    }
};

/// A bound object pointer result: a plain or, for const pointers, a const reference.
template <typename T>
auto pushValue(lua_State* L, T* object) -> decltype(std::remove_const_t<T>::getScriptClass(), void())
{
    std::remove_const_t<T>::getScriptClass().pushBoundObject(L, object,
                                                             std::is_const_v<T> ? BOUND_OBJECT_CONST : 0u);
}

namespace detail {

int luaArgumentCount(lua_State* L);
void* luaUpvalueData(lua_State* L, int upvalue);

/// What every wrapper call needs first, fetched in one call into the library: the stack
/// size and the bytes of the bound function (upvalue 1).
struct CallFrame
{
    const void* function;
    int argumentCount;
};
CallFrame luaCallFrame(lua_State* L);

/// The frame of a method call, with its object (stack index 1) read as luaToObject reads
/// it, nil allowed: null when the read failed or gave nil. Reading an object changes
/// nothing on the stack, so it is read together with the frame; the wrapper still judges
/// it only after the count and the arguments.
struct MethodFrame
{
    const void* function;
    void* object;
    int argumentCount;
};
MethodFrame luaMethodFrame(lua_State* L, std::uint32_t forbiddenFlags, const ScriptClass& scriptClass);

/// Reads the arguments from stack index first on; the number of the first argument that
/// failed, or 0.
template <typename Tuple, std::size_t... I>
int readArguments(lua_State* L, Tuple& arguments, int first, std::index_sequence<I...>)
{
    (void)L; // unused by functions without arguments
    (void)first;
    int failed = 0;
    ((failed == 0 &&
              !LuaArgument<std::tuple_element_t<I, Tuple>>::read(L, first + static_cast<int>(I),
                                                                  std::get<I>(arguments))
          ? (failed = static_cast<int>(I) + 1)
          : 0),
     ...);
    return failed;
}

template <typename R, typename Call>
int callAndPush(lua_State* L, Call&& call)
{
    if constexpr (std::is_void_v<R>)
    {
        call();
        return 0;
    }
    else
    {
        pushValue(L, call());
        return 1;
    }
}

/// The bound function from the bytes of upvalue 1.
template <typename F>
F copyFunction(const void* data)
{
    F function;
    std::memcpy(static_cast<void*>(&function), data, sizeof(F));
    return function;
}

/// The bound function of the running wrapper.
template <typename F>
F readFunction(lua_State* L)
{
    return copyFunction<F>(luaUpvalueData(L, 1));
}

} // namespace detail

/// The wrapper of a bound function of type F.
template <typename F>
struct LuaWrapper;

/// Global and static functions.
template <typename R, typename... Args>
struct LuaWrapper<R (*)(Args...)>
{
    static int call(lua_State* L)
    {
        constexpr int expected = static_cast<int>(sizeof...(Args));
        const detail::CallFrame frame = detail::luaCallFrame(L);
        const int received = frame.argumentCount;
        if (received != expected)
            return raiseArgumentCountError(L, expected, received);
        int failed = 0;
        int results = 0;
        {
            // Arguments that own engine strings must be gone before an error is raised.
            std::tuple<std::decay_t<Args>...> arguments;
            failed = detail::readArguments(L, arguments, 1, std::index_sequence_for<Args...>{});
            if (failed == 0)
            {
                auto function = detail::copyFunction<R (*)(Args...)>(frame.function);
                results = detail::callAndPush<R>(L, [&] { return std::apply(function, arguments); });
            }
        }
        if (failed != 0)
            return raiseArgumentTypeError(L, failed, failed);
        return results;
    }
};

/// Methods: the object comes first on the stack and is judged last.
template <typename C, typename R, bool IsConst, typename Method, typename... Args>
struct LuaMethodWrapper
{
    static int call(lua_State* L)
    {
        constexpr int expected = static_cast<int>(sizeof...(Args));
        const detail::MethodFrame frame =
                detail::luaMethodFrame(L, IsConst ? 0u : BOUND_OBJECT_CONST, C::getScriptClass());
        const int received = frame.argumentCount;
        if (received != expected + 1)
            return raiseArgumentCountError(L, expected, received - 1);
        int failed = 0;
        bool objectFailed = false;
        int results = 0;
        {
            std::tuple<std::decay_t<Args>...> arguments;
            failed = detail::readArguments(L, arguments, 2, std::index_sequence_for<Args...>{});
            if (failed == 0)
            {
                objectFailed = frame.object == nullptr;
                if (!objectFailed)
                {
                    auto method = detail::copyFunction<Method>(frame.function);
                    C* self = static_cast<C*>(frame.object);
                    results = detail::callAndPush<R>(L, [&] {
                        return std::apply([&](auto&... a) { return (self->*method)(a...); }, arguments);
                    });
                }
            }
        }
        if (failed != 0)
            return raiseArgumentTypeError(L, failed, failed + 1);
        if (objectFailed)
            return IsConst ? raiseInvalidObjectError(L) : raiseConstObjectError(L);
        return results;
    }
};

template <typename C, typename R, typename... Args>
struct LuaWrapper<R (C::*)(Args...)> : LuaMethodWrapper<C, R, false, R (C::*)(Args...), Args...>
{
};
template <typename C, typename R, typename... Args>
struct LuaWrapper<R (C::*)(Args...) const> : LuaMethodWrapper<C, R, true, R (C::*)(Args...) const, Args...>
{
};

/// Binds a global or static function under a dotted name.
template <typename F>
bool bindGlobalFunction(lua_State* L, const char* dottedName, F function)
{
    return registerGlobalFunction(L, dottedName, reinterpret_cast<const void*>(&function), sizeof(F),
                                  &LuaWrapper<F>::call);
}

/// Binds a static function or a method into the class table of scriptClass.
template <typename F>
void bindClassFunction(lua_State* L, ScriptClass& scriptClass, const char* name, F function)
{
    registerClassFunction(L, name, reinterpret_cast<const void*>(&function), sizeof(F), &LuaWrapper<F>::call,
                          scriptClass);
}

} // namespace qz::script
