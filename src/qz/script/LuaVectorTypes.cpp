#include "qz/script/LuaVectorTypes.h"

#include "qz/engine/base/ValueTextFormats.h"
#include "qz/math/Quaternion.h"
#include "qz/math/Vec2.h"
#include "qz/math/Vec3.h"
#include "qz/math/Vec4.h"
#include "qz/script/LuaValueTypeSupport.h"

#include <lua.hpp>

#include <bit>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <type_traits>
#include <utility>

namespace qz::script {

namespace {

using Vec2f = qz::math::Vec2<float>;
using Vec3f = qz::math::Vec3<float>;
using Vec4f = qz::math::Vec4<float>;
using Quatf = qz::math::Quaternion<float>;

/// What the shared field, operator and text code needs to know of each bound value type;
/// the texts are the engine's value texts.
template <typename T>
struct ValueTraits;

template <>
struct ValueTraits<Vec2f>
{
    static constexpr const char* NAME = "VC2";
    static constexpr int COUNT = 2;
    static constexpr float Vec2f::*MEMBERS[2] = {&Vec2f::x, &Vec2f::y};
    static constexpr auto WRITE_TEXT = &qz::engine::base::writeVC2;
};
template <>
struct ValueTraits<Vec3f>
{
    static constexpr const char* NAME = "VC3";
    static constexpr int COUNT = 3;
    static constexpr float Vec3f::*MEMBERS[3] = {&Vec3f::x, &Vec3f::y, &Vec3f::z};
    static constexpr auto WRITE_TEXT = &qz::engine::base::writeVC3;
};
template <>
struct ValueTraits<Vec4f>
{
    static constexpr const char* NAME = "VC4";
    static constexpr int COUNT = 4;
    static constexpr float Vec4f::*MEMBERS[4] = {&Vec4f::x, &Vec4f::y, &Vec4f::z, &Vec4f::w};
    static constexpr auto WRITE_TEXT = &qz::engine::base::writeVC4;
};
template <>
struct ValueTraits<Quatf>
{
    static constexpr const char* NAME = "QUAT";
    static constexpr int COUNT = 4;
    static constexpr float Quatf::*MEMBERS[4] = {&Quatf::x, &Quatf::y, &Quatf::z, &Quatf::w};
    static constexpr auto WRITE_TEXT = &qz::engine::base::writeQUAT;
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
bool equalVectors(const void* first, const void* second)
{
    if constexpr (std::is_same_v<T, Quatf>)
        return static_cast<const Quatf*>(first)->isSameRotation(*static_cast<const Quatf*>(second));
    else
        return equalValues<T>(first, second);
}

template <typename T>
void writeValueText(std::ostream& out, const void* object)
{
    ValueTraits<T>::WRITE_TEXT(out, *static_cast<const T*>(object));
}

template <typename T>
ScriptClass& makeScriptClass()
{
    return makeValueScriptClass<T>(ValueTraits<T>::NAME, &writeValueText<T>, &equalVectors<T>);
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
    return lua_gettop(L) == 3 && readValueObject<Vec3f>(L, 2) != nullptr && lua_isnumber(L, 3);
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
    pushValueCopy(L, T());
    return 1;
}

template <typename T>
int constructFromComponents(lua_State* L, std::uint32_t)
{
    T value;
    for (int i = 0; i < ValueTraits<T>::COUNT; ++i)
        value.*ValueTraits<T>::MEMBERS[i] = numberAt(L, i + 2);
    pushValueCopy(L, value);
    return 1;
}

int constructQuatFromAngles(lua_State* L, std::uint32_t)
{
    Quatf value;
    value.setFromEulerAngles(numberAt(L, 2), numberAt(L, 3), numberAt(L, 4));
    pushValueCopy(L, value);
    return 1;
}

int constructQuatFromAxisAngle(lua_State* L, std::uint32_t)
{
    const Vec3f axis = *readValueObject<Vec3f>(L, 2);
    const float half = numberAt(L, 3) * 0.5f;
    const float s = std::sin(half);
    pushValueCopy(L, Quatf(axis.x * s, axis.y * s, axis.z * s, std::cos(half)));
    return 1;
}

// ---- Fields --------------------------------------------------------------------------

template <typename T>
int getField(lua_State* L)
{
    T* self = readValueObject<T>(L, 1);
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
        if (readValueObject<T>(L, 1) != nullptr)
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
    const T* a = readValueObject<T>(L, 1);
    if (a == nullptr)
        return luaL_error(L, "Called vector addition for a non-vector (as self)");
    const T* b = readValueObject<T>(L, 2);
    if (b == nullptr)
        return luaL_error(L, "Called vector addition for a non-vector");
    pushValueCopy(L, combine(*a, *b, [](float p, float q) { return p + q; }));
    return 1;
}

template <typename T>
int subtractValues(lua_State* L)
{
    const T* a = readValueObject<T>(L, 1);
    if (a == nullptr)
        return luaL_error(L, "Called vector subtraction for a non-vector (as self)");
    const T* b = readValueObject<T>(L, 2);
    if (b == nullptr)
        return luaL_error(L, "Called vector subtraction for a non-vector");
    pushValueCopy(L, combine(*a, *b, [](float p, float q) { return p - q; }));
    return 1;
}

template <typename T>
int multiplyValues(lua_State* L)
{
    const T* a = readValueObject<T>(L, 1);
    if (a == nullptr)
        return luaL_error(L, "Called vector multiplication for a non-vector (as self)");
    if (lua_isnumber(L, 2))
    {
        pushValueCopy(L, scale(*a, numberAt(L, 2)));
        return 1;
    }
    const T* b = readValueObject<T>(L, 2);
    if (b == nullptr)
        return luaL_error(L, "Called vector multiplication with bad type (not a number and not a vector)");
    if constexpr (std::is_same_v<T, Quatf>)
        pushValueCopy(L, *a * *b);
    else
        pushValueCopy(L, combine(*a, *b, [](float p, float q) { return p * q; }));
    return 1;
}

template <typename T>
int divideValues(lua_State* L)
{
    const T* a = readValueObject<T>(L, 1);
    if (a == nullptr)
        return luaL_error(L, "Called vector division for a non-vector (as self)");
    if (!lua_isnumber(L, 2))
        return luaL_error(L, "Called vector division for a non-number");
    // One reciprocal for all components; a zero divisor gives IEEE infinities or NaNs.
    pushValueCopy(L, scale(*a, 1.0f / numberAt(L, 2)));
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

/// The methods VC2 and VC3 share.
template <typename T>
void bindVectorMethods(lua_State* L)
{
    bindValueMethod(L, "isNaN", &isNaN<T>);
    bindValueMethod(L, "isInf", &isInf<T>);
    bindValueMethod(L, "normalize", &normalize<T>);
    bindValueMethod(L, "normalizeWithZeroFailsafe", &normalizeWithZeroFailsafe<T>);
    bindValueMethod(L, "getLength", &getLength<T>);
    bindValueMethod(L, "getSquareLength", &getSquareLength<T>);
    bindValueMethod(L, "getNormalized", &getNormalized<T>);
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
    addValueConstructor(L, scriptClass, &checkNoArguments, &constructDefault<Vec2f>);
    addValueConstructor(L, scriptClass, &checkNumbers<2>, &constructFromComponents<Vec2f>);
    finishRegistration<Vec2f>(L);
    bindVectorMethods<Vec2f>(L);
}

void registerVC3ToLua(lua_State* L)
{
    if (!beginRegistration<Vec3f>(L))
        return;
    ScriptClass& scriptClass = getScriptClass<Vec3f>();
    addValueConstructor(L, scriptClass, &checkNoArguments, &constructDefault<Vec3f>);
    addValueConstructor(L, scriptClass, &checkNumbers<3>, &constructFromComponents<Vec3f>);
    finishRegistration<Vec3f>(L);
    bindVectorMethods<Vec3f>(L);
    bindValueMethod(L, "getNormalizedWithZeroFailsafe", &getNormalizedWithZeroFailsafe);
    bindValueMethod(L, "getDotWith", &getDotWith);
    bindValueMethod(L, "getRangeTo", &getRangeTo);
}

void registerVC4ToLua(lua_State* L)
{
    if (!beginRegistration<Vec4f>(L))
        return;
    ScriptClass& scriptClass = getScriptClass<Vec4f>();
    addValueConstructor(L, scriptClass, &checkNoArguments, &constructDefault<Vec4f>);
    addValueConstructor(L, scriptClass, &checkNumbers<4>, &constructFromComponents<Vec4f>);
    finishRegistration<Vec4f>(L);
    bindValueMethod(L, "isNaN", &isNaN<Vec4f>);
    bindValueMethod(L, "isInf", &isInf<Vec4f>);
    bindValueMethod(L, "normalize", &normalize<Vec4f>);
    bindValueMethod(L, "getLength", &getLength<Vec4f>);
}

void registerQUATToLua(lua_State* L)
{
    if (!beginRegistration<Quatf>(L))
        return;
    ScriptClass& scriptClass = getScriptClass<Quatf>();
    addValueConstructor(L, scriptClass, &checkNoArguments, &constructDefault<Quatf>);
    addValueConstructor(L, scriptClass, &checkNumbers<4>, &constructFromComponents<Quatf>);
    addValueConstructor(L, scriptClass, &checkNumbers<3>, &constructQuatFromAngles);
    addValueConstructor(L, scriptClass, &checkAxisAngle, &constructQuatFromAxisAngle);
    finishRegistration<Quatf>(L);
    bindValueMethod(L, "isNan", &isNaN<Quatf>);
    bindValueMethod(L, "makeFromAngles", &makeFromAngles);
    bindValueMethod(L, "getRotated", &getRotated);
    bindValueMethod(L, "getEulerAngles", &getEulerAngles);
    bindValueMethod(L, "getInverse", &getInverse);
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
    pushValueCopy(L, value);
}

void pushVC3Copy(lua_State* L, const Vec3f& value)
{
    pushValueCopy(L, value);
}

void pushQUATCopy(lua_State* L, const Quatf& value)
{
    pushValueCopy(L, value);
}

bool readVC3(lua_State* L, int index, Vec3f& out)
{
    return readValueCopy(L, index, out);
}

} // namespace qz::script
