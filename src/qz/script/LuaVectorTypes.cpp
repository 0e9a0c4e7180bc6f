#include "qz/script/LuaVectorTypes.h"

#include "qz/math/Quaternion.h"
#include "qz/math/Vec2.h"
#include "qz/math/Vec3.h"
#include "qz/math/Vec4.h"
#include "qz/script/LuaArguments.h"
#include "qz/script/LuaErrors.h"
#include "qz/script/LuaRegistration.h"

#include <lua.hpp>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <ostream>
#include <tuple>
#include <type_traits>
#include <utility>

namespace qz::script {

namespace {

using Vec2f = qz::math::Vec2<float>;
using Vec3f = qz::math::Vec3<float>;
using Vec4f = qz::math::Vec4<float>;
using Quatf = qz::math::Quaternion<float>;

/// What the shared field, operator and text code needs to know of each bound value type.
template <typename T>
struct ValueTraits;

template <>
struct ValueTraits<Vec2f>
{
    static constexpr const char* NAME = "VC2";
    static constexpr int COUNT = 2;
    static constexpr float Vec2f::*MEMBERS[2] = {&Vec2f::x, &Vec2f::y};
    static constexpr std::size_t TEXT_LIMIT = 128;
};
template <>
struct ValueTraits<Vec3f>
{
    static constexpr const char* NAME = "VC3";
    static constexpr int COUNT = 3;
    static constexpr float Vec3f::*MEMBERS[3] = {&Vec3f::x, &Vec3f::y, &Vec3f::z};
    static constexpr std::size_t TEXT_LIMIT = 150;
};
template <>
struct ValueTraits<Vec4f>
{
    static constexpr const char* NAME = "VC4";
    static constexpr int COUNT = 4;
    static constexpr float Vec4f::*MEMBERS[4] = {&Vec4f::x, &Vec4f::y, &Vec4f::z, &Vec4f::w};
    static constexpr std::size_t TEXT_LIMIT = 64;
};
template <>
struct ValueTraits<Quatf>
{
    static constexpr const char* NAME = "QUAT";
    static constexpr int COUNT = 4;
    static constexpr float Quatf::*MEMBERS[4] = {&Quatf::x, &Quatf::y, &Quatf::z, &Quatf::w};
    static constexpr std::size_t TEXT_LIMIT = 256;
};

/// The component named by a one-character key, or -1.
template <typename T>
int findComponent(const char* key, std::size_t length)
{
    static constexpr char NAMES[4] = {'x', 'y', 'z', 'w'};
    if (length != 1)
        return -1;
    for (int i = 0; i < ValueTraits<T>::COUNT; ++i)
        if (key[0] == NAMES[i])
            return i;
    return -1;
}

template <typename T>
void destroyValue(void* object)
{
    delete static_cast<T*>(object);
}

template <typename T>
bool equalValues(const void* first, const void* second)
{
    if constexpr (std::is_same_v<T, Quatf>)
        return static_cast<const Quatf*>(first)->isSameRotation(*static_cast<const Quatf*>(second));
    else
        return *static_cast<const T*>(first) == *static_cast<const T*>(second);
}

/// One vector component as text: rounded to four decimals, with as few decimals as show
/// the rounded value.
int componentDecimals(float rounded, char (&buffer)[512])
{
    const float magnitude = std::fabs(rounded);
    int decimals = magnitude >= 10000.0f ? 0
                   : magnitude >= 1000.0f ? 1
                   : magnitude >= 100.0f  ? 2
                   : magnitude >= 10.0f   ? 3
                   : magnitude >= 1.0f    ? 4
                                          : 5;
    while (decimals > 0)
    {
        const int length = std::snprintf(buffer, sizeof(buffer), "%.*f", decimals, static_cast<double>(rounded));
        if (length <= 0 || buffer[length - 1] != '0')
            break;
        --decimals;
    }
    return decimals;
}

template <typename T>
void writeValueText(std::ostream& out, const void* object)
{
    const T& value = *static_cast<const T*>(object);
    constexpr int COUNT = ValueTraits<T>::COUNT;
    constexpr std::size_t LIMIT = ValueTraits<T>::TEXT_LIMIT;
    char text[LIMIT + 1];
    int length = 0;
    if constexpr (std::is_same_v<T, Quatf>)
    {
        length = std::snprintf(text, sizeof(text), "QUAT(%g, %g, %g, %g)", static_cast<double>(value.x),
                               static_cast<double>(value.y), static_cast<double>(value.z),
                               static_cast<double>(value.w));
    }
    else
    {
        double rounded[COUNT];
        int decimals[COUNT];
        char scratch[512];
        for (int i = 0; i < COUNT; ++i)
        {
            const double component = static_cast<double>(value.*ValueTraits<T>::MEMBERS[i]);
            const float r = static_cast<float>(std::floor(component * 10000.0 + 0.5) * 0.0001);
            rounded[i] = static_cast<double>(r);
            decimals[i] = componentDecimals(r, scratch);
        }
        if constexpr (COUNT == 2)
            length = std::snprintf(text, sizeof(text), "VC2(%.*f, %.*f)", decimals[0], rounded[0], decimals[1],
                                   rounded[1]);
        else if constexpr (COUNT == 3)
            length = std::snprintf(text, sizeof(text), "VC3(%.*f, %.*f, %.*f)", decimals[0], rounded[0],
                                   decimals[1], rounded[1], decimals[2], rounded[2]);
        else
            length = std::snprintf(text, sizeof(text), "VC4(%.*f, %.*f, %.*f, %.*f)", decimals[0], rounded[0],
                                   decimals[1], rounded[1], decimals[2], rounded[2], decimals[3], rounded[3]);
    }
    if (length < 0)
        return;
    out.write(text, static_cast<std::streamsize>(static_cast<std::size_t>(length) < LIMIT ? length : LIMIT));
}

template <typename T>
ScriptClass& makeScriptClass()
{
    // Made on the main thread on first use; the record lives until the process ends.
    static ScriptClass scriptClass(nullptr, ValueTraits<T>::NAME, nullptr, &destroyValue<T>);
    static bool made = false;
    if (!made)
    {
        made = true;
        scriptClass.setToStringFunction(&writeValueText<T>);
        scriptClass.setEqualFunction(&equalValues<T>);
    }
    return scriptClass;
}

template <typename T>
void pushCopy(lua_State* L, const T& value)
{
    T* copy = new (std::nothrow) T(value);
    if (copy == nullptr)
    {
        lua_pushnil(L);
        return;
    }
    pushAdoptedObject(L, copy, getScriptClass<T>());
}

/// A bound T of any flags at index (nil refused).
template <typename T>
T* readAny(lua_State* L, int index)
{
    void* object = nullptr;
    if (!luaToObject(L, index, 0u, false, object, getScriptClass<T>()))
        return nullptr;
    return static_cast<T*>(object);
}

// ---- Constructors --------------------------------------------------------------------

bool checkNoArguments(lua_State* L)
{
    return lua_gettop(L) == 1;
}

template <int N>
bool checkNumbers(lua_State* L)
{
    if (lua_gettop(L) != N + 1)
        return false;
    for (int i = 2; i <= N + 1; ++i)
        if (!lua_isnumber(L, i))
            return false;
    return true;
}

bool checkAxisAngle(lua_State* L)
{
    return lua_gettop(L) == 3 && readAny<Vec3f>(L, 2) != nullptr && lua_isnumber(L, 3);
}

float numberAt(lua_State* L, int index)
{
    float value = 0.0f;
    luaToFloat(L, index, value);
    return value;
}

template <typename T>
int constructDefault(lua_State* L, std::uint32_t)
{
    pushCopy(L, T());
    return 1;
}

template <typename T>
int constructFromComponents(lua_State* L, std::uint32_t)
{
    T value;
    for (int i = 0; i < ValueTraits<T>::COUNT; ++i)
        value.*ValueTraits<T>::MEMBERS[i] = numberAt(L, i + 2);
    pushCopy(L, value);
    return 1;
}

int constructQuatFromAngles(lua_State* L, std::uint32_t)
{
    Quatf value;
    value.setFromEulerAngles(numberAt(L, 2), numberAt(L, 3), numberAt(L, 4));
    pushCopy(L, value);
    return 1;
}

int constructQuatFromAxisAngle(lua_State* L, std::uint32_t)
{
    const Vec3f axis = *readAny<Vec3f>(L, 2);
    const float half = numberAt(L, 3) * 0.5f;
    const float s = std::sin(half);
    pushCopy(L, Quatf(axis.x * s, axis.y * s, axis.z * s, std::cos(half)));
    return 1;
}

void addConstructor(lua_State* L, ScriptClass& scriptClass, ConstructorCheck check, ConstructorFunction construct)
{
    scriptClass.pushClassTable(L);
    addConstructorOverload(L, scriptClass.getClassName(), check, construct, 0);
}

// ---- Fields --------------------------------------------------------------------------

template <typename T>
int getField(lua_State* L)
{
    T* self = readAny<T>(L, 1);
    if (self == nullptr)
        return luaL_error(L, "Called vector getter for a non-vector");
    const int keyType = lua_type(L, 2);
    if (keyType != LUA_TSTRING && keyType != LUA_TNUMBER)
        return luaL_error(L, "Called vector getter with a non-string key");
    std::size_t length = 0;
    const char* key = lua_tolstring(L, 2, &length);
    const int component = findComponent<T>(key, length);
    if (component >= 0)
    {
        pushValue(L, self->*ValueTraits<T>::MEMBERS[component]);
        return 1;
    }
    getScriptClass<T>().pushClassTable(L);
    if (!lua_istable(L, -1))
    {
        lua_pushnil(L);
        return 1;
    }
    lua_pushlstring(L, key, length);
    lua_rawget(L, -2);
    return 1;
}

template <typename T>
int setField(lua_State* L)
{
    void* object = nullptr;
    if (!luaToObject(L, 1, BOUND_OBJECT_CONST, false, object, getScriptClass<T>()))
    {
        if (readAny<T>(L, 1) != nullptr)
            return luaL_error(L, "Called vector setter for a const vector");
        return luaL_error(L, "Called vector setter for a non-vector");
    }
    const int keyType = lua_type(L, 2);
    if (keyType != LUA_TSTRING && keyType != LUA_TNUMBER)
        return luaL_error(L, "Called vector setter with a non-string key");
    std::size_t length = 0;
    const char* key = lua_tolstring(L, 2, &length);
    const int component = findComponent<T>(key, length);
    if (component < 0)
        return luaL_error(L, "Vector has no member %s", key);
    if (!lua_isnumber(L, 3))
        return luaL_error(L, "Called vector setter with a non-number value");
    static_cast<T*>(object)->*ValueTraits<T>::MEMBERS[component] = numberAt(L, 3);
    return 0;
}

// ---- Operators -----------------------------------------------------------------------

template <typename T, typename Combine>
T combine(const T& a, const T& b, Combine operation)
{
    T result;
    for (int i = 0; i < ValueTraits<T>::COUNT; ++i)
        result.*ValueTraits<T>::MEMBERS[i] =
                operation(a.*ValueTraits<T>::MEMBERS[i], b.*ValueTraits<T>::MEMBERS[i]);
    return result;
}

template <typename T>
T scale(const T& a, float factor)
{
    T result;
    for (int i = 0; i < ValueTraits<T>::COUNT; ++i)
        result.*ValueTraits<T>::MEMBERS[i] = a.*ValueTraits<T>::MEMBERS[i] * factor;
    return result;
}

template <typename T>
int addValues(lua_State* L)
{
    const T* a = readAny<T>(L, 1);
    if (a == nullptr)
        return luaL_error(L, "Called vector addition for a non-vector (as self)");
    const T* b = readAny<T>(L, 2);
    if (b == nullptr)
        return luaL_error(L, "Called vector addition for a non-vector");
    pushCopy(L, combine(*a, *b, [](float p, float q) { return p + q; }));
    return 1;
}

template <typename T>
int subtractValues(lua_State* L)
{
    const T* a = readAny<T>(L, 1);
    if (a == nullptr)
        return luaL_error(L, "Called vector subtraction for a non-vector (as self)");
    const T* b = readAny<T>(L, 2);
    if (b == nullptr)
        return luaL_error(L, "Called vector subtraction for a non-vector");
    pushCopy(L, combine(*a, *b, [](float p, float q) { return p - q; }));
    return 1;
}

template <typename T>
int multiplyValues(lua_State* L)
{
    const T* a = readAny<T>(L, 1);
    if (a == nullptr)
        return luaL_error(L, "Called vector multiplication for a non-vector (as self)");
    if (lua_isnumber(L, 2))
    {
        pushCopy(L, scale(*a, numberAt(L, 2)));
        return 1;
    }
    const T* b = readAny<T>(L, 2);
    if (b == nullptr)
        return luaL_error(L, "Called vector multiplication with bad type (not a number and not a vector)");
    if constexpr (std::is_same_v<T, Quatf>)
        pushCopy(L, *a * *b);
    else
        pushCopy(L, combine(*a, *b, [](float p, float q) { return p * q; }));
    return 1;
}

template <typename T>
int divideValues(lua_State* L)
{
    const T* a = readAny<T>(L, 1);
    if (a == nullptr)
        return luaL_error(L, "Called vector division for a non-vector (as self)");
    if (!lua_isnumber(L, 2))
        return luaL_error(L, "Called vector division for a non-number");
    // One reciprocal for all components; a zero divisor gives IEEE infinities or NaNs.
    pushCopy(L, scale(*a, 1.0f / numberAt(L, 2)));
    return 1;
}

template <typename T>
void installOperators(lua_State* L, ScriptClass& scriptClass, std::uint32_t flags)
{
    // The metatables are reached through a scratch table that is given one of them.
    lua_newtable(L);
    scriptClass.setObjectMetatable(L, flags);
    lua_getmetatable(L, -1);
    const std::pair<const char*, lua_CFunction> entries[] = {
            {"__index", &getField<T>},       {"__newindex", &setField<T>}, {"__add", &addValues<T>},
            {"__sub", &subtractValues<T>}, {"__div", &divideValues<T>},  {"__mul", &multiplyValues<T>},
    };
    for (const auto& [name, function] : entries)
    {
        lua_pushcfunction(L, function);
        lua_setfield(L, -2, name);
    }
    lua_pop(L, 2);
}

/// Whether the operators are in place already, that is, the type is registered in L.
bool hasOperators(lua_State* L, ScriptClass& scriptClass)
{
    if (!scriptClass.isRegisteredIn(L))
        return false;
    lua_newtable(L);
    scriptClass.setObjectMetatable(L, 0);
    lua_getmetatable(L, -1);
    lua_getfield(L, -1, "__add");
    const bool installed = !lua_isnil(L, -1);
    lua_pop(L, 3);
    return installed;
}

// ---- Methods -------------------------------------------------------------------------

/// How a method reads one argument: a number as float, or a bound value of any flags.
template <typename A>
struct MethodArgument
{
    using Stored = float;
    static bool read(lua_State* L, int index, float& out) { return lua_isnumber(L, index) && luaToFloat(L, index, out); }
    static float get(float value) { return value; }
};
template <typename U>
struct MethodArgument<const U&>
{
    using Stored = const U*;
    static bool read(lua_State* L, int index, const U*& out)
    {
        out = readAny<U>(L, index);
        return out != nullptr;
    }
    static const U& get(const U* value) { return *value; }
};

template <typename R>
int pushMethodResult(lua_State* L, const R& result)
{
    if constexpr (std::is_same_v<R, bool>)
        lua_pushboolean(L, result ? 1 : 0);
    else if constexpr (std::is_same_v<R, float>)
        pushValue(L, result);
    else
        pushCopy(L, result);
    return 1;
}

/// The closure of a method R f(Self&, Args...): a const Self accepts const objects, a
/// mutable one refuses them. Arguments are read first, self last.
template <typename Self, typename R, typename... Args>
struct MethodClosure
{
    using Function = R (*)(Self&, Args...);
    using Value = std::remove_const_t<Self>;
    static constexpr bool MUTABLE = !std::is_const_v<Self>;

    static int call(lua_State* L)
    {
        constexpr int expected = static_cast<int>(sizeof...(Args));
        const int received = lua_gettop(L) - 1;
        if (received != expected)
            return raiseArgumentCountError(L, expected, received);
        std::tuple<typename MethodArgument<Args>::Stored...> arguments;
        const int failed = readAll(L, arguments, std::index_sequence_for<Args...>{});
        if (failed != 0)
            return raiseArgumentTypeError(L, failed, failed + 1);
        void* object = nullptr;
        if (!luaToObject(L, 1, MUTABLE ? BOUND_OBJECT_CONST : 0u, true, object, getScriptClass<Value>()) ||
            object == nullptr)
            return MUTABLE ? raiseConstObjectError(L) : raiseInvalidObjectError(L);
        // The native function's bytes are the closure's first upvalue.
        Function function;
        std::memcpy(static_cast<void*>(&function), lua_touserdata(L, lua_upvalueindex(1)), sizeof(Function));
        Self& self = *static_cast<Value*>(object);
        return std::apply(
                [&](auto... stored) {
                    if constexpr (std::is_void_v<R>)
                    {
                        function(self, MethodArgument<Args>::get(stored)...);
                        return 0;
                    }
                    else
                        return pushMethodResult(L, function(self, MethodArgument<Args>::get(stored)...));
                },
                arguments);
    }

    template <typename Tuple, std::size_t... I>
    static int readAll(lua_State* L, Tuple& arguments, std::index_sequence<I...>)
    {
        (void)L;
        int failed = 0;
        ((failed == 0 && !MethodArgument<Args>::read(L, static_cast<int>(I) + 2, std::get<I>(arguments))
                  ? (failed = static_cast<int>(I) + 1)
                  : 0),
         ...);
        return failed;
    }
};

template <typename Self, typename R, typename... Args>
void bindMethod(lua_State* L, const char* name, R (*function)(Self&, Args...))
{
    using Value = std::remove_const_t<Self>;
    registerClassFunction(L, name, reinterpret_cast<const void*>(&function), sizeof(function),
                          &MethodClosure<Self, R, Args...>::call, getScriptClass<Value>());
}

constexpr std::uint32_t SIGN_CLEARED = 0x7FFFFFFFu;
constexpr std::uint32_t INFINITY_BITS = 0x7F800000u;

template <typename T>
bool isNaN(const T& value)
{
    for (int i = 0; i < ValueTraits<T>::COUNT; ++i)
        if ((std::bit_cast<std::uint32_t>(value.*ValueTraits<T>::MEMBERS[i]) & SIGN_CLEARED) > INFINITY_BITS)
            return true;
    return false;
}

template <typename T>
bool isInf(const T& value)
{
    for (int i = 0; i < ValueTraits<T>::COUNT; ++i)
        if ((std::bit_cast<std::uint32_t>(value.*ValueTraits<T>::MEMBERS[i]) & SIGN_CLEARED) == INFINITY_BITS)
            return true;
    return false;
}

template <typename T>
void normalize(T& value)
{
    const float length = value.getLength();
    if (length == 0.0f)
        return;
    value = scale(value, 1.0f / length);
}

template <typename T>
void normalizeWithZeroFailsafe(T& value, const T& fallback)
{
    const float length = value.getLength();
    if (length == 0.0f)
    {
        value = fallback;
        return;
    }
    value = scale(value, 1.0f / length);
}

template <typename T>
float getLength(const T& value)
{
    return value.getLength();
}

template <typename T>
float getSquareLength(const T& value)
{
    return value.getSquareLength();
}

template <typename T>
T getNormalized(const T& value)
{
    return value.getNormalized();
}

Vec3f getNormalizedWithZeroFailsafe(const Vec3f& value, const Vec3f& fallback)
{
    return value.getNormalizedOr(fallback);
}

float getDotWith(const Vec3f& value, const Vec3f& other)
{
    return value.getDotWith(other);
}

float getRangeTo(const Vec3f& value, const Vec3f& other)
{
    return (value - other).getLength();
}

void makeFromAngles(Quatf& value, float a, float b, float c)
{
    value.setFromEulerAngles(a, b, c);
}

Vec3f getRotated(const Quatf& value, const Vec3f& v)
{
    return value.getRotated(v);
}

Vec3f getEulerAngles(const Quatf& value)
{
    return value.toEulerAngles();
}

Quatf getInverse(const Quatf& value)
{
    return value.getConjugate();
}

/// Steps 1, 3 and 4 of every value type's registration; false when L has it already.
template <typename T>
bool beginRegistration(lua_State* L)
{
    ScriptClass& scriptClass = getScriptClass<T>();
    if (hasOperators(L, scriptClass))
        return false;
    scriptClass.registerToLua(L);
    return true;
}

template <typename T>
void finishRegistration(lua_State* L)
{
    ScriptClass& scriptClass = getScriptClass<T>();
    installOperators<T>(L, scriptClass, 0);
    installOperators<T>(L, scriptClass, BOUND_OBJECT_ADOPTED);
}

} // namespace

template <>
ScriptClass& getScriptClass<Vec2f>()
{
    return makeScriptClass<Vec2f>();
}
template <>
ScriptClass& getScriptClass<Vec3f>()
{
    return makeScriptClass<Vec3f>();
}
template <>
ScriptClass& getScriptClass<Vec4f>()
{
    return makeScriptClass<Vec4f>();
}
template <>
ScriptClass& getScriptClass<Quatf>()
{
    return makeScriptClass<Quatf>();
}

void registerVC2ToLua(lua_State* L)
{
    if (!beginRegistration<Vec2f>(L))
        return;
    ScriptClass& scriptClass = getScriptClass<Vec2f>();
    addConstructor(L, scriptClass, &checkNoArguments, &constructDefault<Vec2f>);
    addConstructor(L, scriptClass, &checkNumbers<2>, &constructFromComponents<Vec2f>);
    finishRegistration<Vec2f>(L);
    bindMethod(L, "isNaN", &isNaN<Vec2f>);
    bindMethod(L, "isInf", &isInf<Vec2f>);
    bindMethod(L, "normalize", &normalize<Vec2f>);
    bindMethod(L, "normalizeWithZeroFailsafe", &normalizeWithZeroFailsafe<Vec2f>);
    bindMethod(L, "getLength", &getLength<Vec2f>);
    bindMethod(L, "getSquareLength", &getSquareLength<Vec2f>);
    bindMethod(L, "getNormalized", &getNormalized<Vec2f>);
}

void registerVC3ToLua(lua_State* L)
{
    if (!beginRegistration<Vec3f>(L))
        return;
    ScriptClass& scriptClass = getScriptClass<Vec3f>();
    addConstructor(L, scriptClass, &checkNoArguments, &constructDefault<Vec3f>);
    addConstructor(L, scriptClass, &checkNumbers<3>, &constructFromComponents<Vec3f>);
    finishRegistration<Vec3f>(L);
    bindMethod(L, "isNaN", &isNaN<Vec3f>);
    bindMethod(L, "isInf", &isInf<Vec3f>);
    bindMethod(L, "normalize", &normalize<Vec3f>);
    bindMethod(L, "normalizeWithZeroFailsafe", &normalizeWithZeroFailsafe<Vec3f>);
    bindMethod(L, "getLength", &getLength<Vec3f>);
    bindMethod(L, "getSquareLength", &getSquareLength<Vec3f>);
    bindMethod(L, "getNormalized", &getNormalized<Vec3f>);
    bindMethod(L, "getNormalizedWithZeroFailsafe", &getNormalizedWithZeroFailsafe);
    bindMethod(L, "getDotWith", &getDotWith);
    bindMethod(L, "getRangeTo", &getRangeTo);
}

void registerVC4ToLua(lua_State* L)
{
    if (!beginRegistration<Vec4f>(L))
        return;
    ScriptClass& scriptClass = getScriptClass<Vec4f>();
    addConstructor(L, scriptClass, &checkNoArguments, &constructDefault<Vec4f>);
    addConstructor(L, scriptClass, &checkNumbers<4>, &constructFromComponents<Vec4f>);
    finishRegistration<Vec4f>(L);
    bindMethod(L, "isNaN", &isNaN<Vec4f>);
    bindMethod(L, "isInf", &isInf<Vec4f>);
    bindMethod(L, "normalize", &normalize<Vec4f>);
    bindMethod(L, "getLength", &getLength<Vec4f>);
}

void registerQUATToLua(lua_State* L)
{
    if (!beginRegistration<Quatf>(L))
        return;
    ScriptClass& scriptClass = getScriptClass<Quatf>();
    addConstructor(L, scriptClass, &checkNoArguments, &constructDefault<Quatf>);
    addConstructor(L, scriptClass, &checkNumbers<4>, &constructFromComponents<Quatf>);
    addConstructor(L, scriptClass, &checkNumbers<3>, &constructQuatFromAngles);
    addConstructor(L, scriptClass, &checkAxisAngle, &constructQuatFromAxisAngle);
    finishRegistration<Quatf>(L);
    bindMethod(L, "isNan", &isNaN<Quatf>);
    bindMethod(L, "makeFromAngles", &makeFromAngles);
    bindMethod(L, "getRotated", &getRotated);
    bindMethod(L, "getEulerAngles", &getEulerAngles);
    bindMethod(L, "getInverse", &getInverse);
}

void registerVectorConstants(lua_State* L)
{
    static const Vec3f ZERO;
    static const Quatf IDENTITY;
    registerVC3ToLua(L);
    registerQUATToLua(L);
    pushConstVC3(L, &ZERO);
    getScriptClass<Vec3f>().setClassMember(L, "zero");
    pushConstReference(L, &IDENTITY);
    getScriptClass<Quatf>().setClassMember(L, "identity");
}

void pushConstVC3(lua_State* L, const Vec3f* value)
{
    pushConstReference(L, value);
}

void pushVC2Copy(lua_State* L, const Vec2f& value)
{
    pushCopy(L, value);
}

void pushVC3Copy(lua_State* L, const Vec3f& value)
{
    pushCopy(L, value);
}

void pushQUATCopy(lua_State* L, const Quatf& value)
{
    pushCopy(L, value);
}

bool readVC3(lua_State* L, int index, Vec3f& out)
{
    const Vec3f* value = readAny<Vec3f>(L, index);
    if (value == nullptr)
        return false;
    out = *value;
    return true;
}

} // namespace qz::script
