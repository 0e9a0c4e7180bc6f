#include "qz/script/LuaValueTypes.h"

#include "qz/engine/base/GUID.h"
#include "qz/engine/base/handle/GlobalContextHandle.h"
#include "qz/engine/base/handle/StateContextHandle.h"
#include "qz/engine/base/handle/UH.h"
#include "qz/engine/base/objectbase/ClassId.h"
#include "qz/engine/base/objectbase/ObjectClass.h"
#include "qz/math/Color3.h"
#include "qz/math/Vec3.h"
#include "qz/script/LuaArguments.h"
#include "qz/script/LuaErrors.h"
#include "qz/script/LuaRegistration.h"

#include <lua.hpp>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <ostream>
#include <sstream>
#include <string>

namespace qz::script {

namespace {

using Color3f = qz::math::Color3<float>;
using Vec3f = qz::math::Vec3<float>;
using qz::engine::base::GUID;
using qz::engine::base::handle::GlobalContextHandle;
using qz::engine::base::handle::StateContextHandle;
using qz::engine::base::handle::UH;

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

/// Lua owns the copy; const results can be read and passed on but not changed. Nil when
/// the allocation fails (a null object is pushed as nil).
template <typename T>
void pushCopy(lua_State* L, const T& value, std::uint32_t flags = BOUND_OBJECT_ADOPTED)
{
    getScriptClass<T>().pushBoundObject(L, new (std::nothrow) T(value), flags);
}

template <typename T>
void pushConstCopy(lua_State* L, const T& value)
{
    pushCopy(L, value, BOUND_OBJECT_ADOPTED | BOUND_OBJECT_CONST);
}

/// A bound T of any flags at index (nil refused).
template <typename T>
const T* readAny(lua_State* L, int index)
{
    const T* object = nullptr;
    if (!luaToObject(L, index, 0u, false, object, getScriptClass<T>()))
        return nullptr;
    return object;
}

// ---- Texts ---------------------------------------------------------------------------

void writeUHText(std::ostream& out, const UH& uh)
{
    if (uh == qz::engine::base::handle::UH_NONE)
    {
        out << "UH_NONE";
        return;
    }
    char text[24];
    std::snprintf(text, sizeof(text), "UH('0x%08X')", uh.getValue());
    out << text;
}

void writeStateContextHandleText(std::ostream& out, const StateContextHandle& handle)
{
    out << "StateContextHandle(";
    writeUHText(out, handle.context);
    out << ", ";
    writeUHText(out, handle.object);
    out << ')';
}

void writeUHHook(std::ostream& out, const void* object)
{
    writeUHText(out, *static_cast<const UH*>(object));
}

void writeGUIDHook(std::ostream& out, const void* object)
{
    char text[GUID::TEXT_CAPACITY];
    const std::size_t length = static_cast<const GUID*>(object)->format(text, sizeof(text));
    out.write(text, static_cast<std::streamsize>(length));
}

void writeColorHook(std::ostream& out, const void* object)
{
    // A colour is printed by the rules of the vector texts; only the class name differs.
    const Color3f& color = *static_cast<const Color3f*>(object);
    const Vec3f components(color.r, color.g, color.b);
    std::ostringstream vectorText;
    getScriptClass<Vec3f>().getToStringFunction()(vectorText, &components);
    const std::string text = vectorText.str();
    out << "COL" << (text.compare(0, 3, "VC3") == 0 ? text.substr(3) : text);
}

void writeStateContextHandleHook(std::ostream& out, const void* object)
{
    writeStateContextHandleText(out, *static_cast<const StateContextHandle*>(object));
}

void writeGlobalContextHandleHook(std::ostream& out, const void* object)
{
    const GlobalContextHandle& handle = *static_cast<const GlobalContextHandle*>(object);
    out << "GlobalContextHandle(";
    writeUHText(out, handle.state);
    out << ", ";
    writeStateContextHandleText(out, StateContextHandle{handle.context, handle.object});
    out << ')';
}

/// The record of a value type with its hooks, made on first use (on the main thread) and
/// kept until the process ends.
template <typename T>
ScriptClass& makeScriptClass(const char* name, ScriptClass::ToStringFunction text)
{
    static ScriptClass scriptClass(nullptr, name, nullptr, &destroyValue<T>);
    static bool made = false;
    if (!made)
    {
        made = true;
        scriptClass.setToStringFunction(text);
        scriptClass.setEqualFunction(&equalValues<T>);
    }
    return scriptClass;
}

// ---- Constructors --------------------------------------------------------------------

/// The argument's text as Lua makes it; a number is narrowed to float first, as the
/// engine's Lua holds it.
const char* argumentText(lua_State* L, int index, char (&buffer)[32])
{
    if (lua_type(L, index) != LUA_TNUMBER)
        return lua_tostring(L, index);
    std::snprintf(buffer, sizeof(buffer), "%.14g", static_cast<double>(narrowToFloat(lua_tonumber(L, index))));
    return buffer;
}

/// The text read as an unsigned 32-bit hexadecimal number (saturating, sign modulo 2^32).
std::uint32_t readHexWord(const char* text)
{
    // The GUID's reader is the engine's one hexadecimal reading. The other three words make
    // a GUID that passes validation (made marker in byte 10, run-time origin in byte 13),
    // so the first word comes back exactly as read.
    return GUID(text, "0", "0x00770000", "0x00003300").getWord0();
}

bool checkOneText(lua_State* L)
{
    return lua_gettop(L) == 2 && lua_isstring(L, 2);
}

bool checkFourTexts(lua_State* L)
{
    if (lua_gettop(L) != 5)
        return false;
    for (int i = 2; i <= 5; ++i)
        if (!lua_isstring(L, i))
            return false;
    return true;
}

bool checkGUID(lua_State* L)
{
    return lua_gettop(L) == 2 && readAny<GUID>(L, 2) != nullptr;
}

bool checkTwoUHs(lua_State* L)
{
    return lua_gettop(L) == 3 && readAny<UH>(L, 2) != nullptr && readAny<UH>(L, 3) != nullptr;
}

bool checkUHAndStateContextHandle(lua_State* L)
{
    return lua_gettop(L) == 3 && readAny<UH>(L, 2) != nullptr && readAny<StateContextHandle>(L, 3) != nullptr;
}

bool checkThreeNumbers(lua_State* L)
{
    return lua_gettop(L) == 4 && lua_isnumber(L, 2) && lua_isnumber(L, 3) && lua_isnumber(L, 4);
}

int constructUH(lua_State* L, std::uint32_t)
{
    char buffer[32];
    pushCopy(L, UH(readHexWord(argumentText(L, 2, buffer))));
    return 1;
}

int constructGUIDCopy(lua_State* L, std::uint32_t)
{
    pushCopy(L, *readAny<GUID>(L, 2));
    return 1;
}

int constructGUIDFromTexts(lua_State* L, std::uint32_t)
{
    char buffers[4][32];
    pushCopy(L, GUID(argumentText(L, 2, buffers[0]), argumentText(L, 3, buffers[1]), argumentText(L, 4, buffers[2]),
                     argumentText(L, 5, buffers[3])));
    return 1;
}

int constructColor(lua_State* L, std::uint32_t)
{
    float components[3] = {};
    for (int i = 0; i < 3; ++i)
        luaToFloat(L, i + 2, components[i]);
    pushCopy(L, Color3f(components[0], components[1], components[2]));
    return 1;
}

int constructStateContextHandle(lua_State* L, std::uint32_t)
{
    pushCopy(L, StateContextHandle{*readAny<UH>(L, 2), *readAny<UH>(L, 3)});
    return 1;
}

int constructGlobalContextHandle(lua_State* L, std::uint32_t)
{
    const StateContextHandle& stateHandle = *readAny<StateContextHandle>(L, 3);
    pushCopy(L, GlobalContextHandle{*readAny<UH>(L, 2), stateHandle.context, stateHandle.object});
    return 1;
}

void addConstructor(lua_State* L, ScriptClass& scriptClass, ConstructorCheck check, ConstructorFunction construct)
{
    scriptClass.pushClassTable(L);
    addConstructorOverload(L, scriptClass.getClassName(), check, construct, 0);
}

// ---- Methods -------------------------------------------------------------------------

/// The four characters of a class id, lowest byte first; a zero byte ends them early.
struct ClassIdText
{
    char chars[5];
};

ClassIdText getClassIdString(const std::uint32_t& classId)
{
    ClassIdText text = {};
    for (int i = 0; i < 4; ++i)
        text.chars[i] = static_cast<char>((classId >> (8 * i)) & 0xFFu);
    return text;
}

float getRed(const Color3f& color)
{
    return color.r;
}
float getGreen(const Color3f& color)
{
    return color.g;
}
float getBlue(const Color3f& color)
{
    return color.b;
}

UH getContextSceneUH(const StateContextHandle& handle)
{
    return handle.context;
}
UH getObjectUH(const StateContextHandle& handle)
{
    return handle.object;
}
UH getContextStateUH(const GlobalContextHandle& handle)
{
    return handle.state;
}
StateContextHandle getStateHandle(const GlobalContextHandle& handle)
{
    return StateContextHandle{handle.context, handle.object};
}

void pushResult(lua_State* L, float value)
{
    pushValue(L, value);
}
void pushResult(lua_State* L, const ClassIdText& text)
{
    lua_pushstring(L, text.chars);
}
// Handle results are const copies: they outlive the object they came from, and scripts
// cannot change them.
void pushResult(lua_State* L, const UH& value)
{
    pushConstCopy(L, value);
}
void pushResult(lua_State* L, const StateContextHandle& value)
{
    pushConstCopy(L, value);
}

/// The closure of a method R f(const T&) without arguments; self may be const.
template <typename T, ScriptClass& (*CLASS)(), typename R>
int callGetter(lua_State* L)
{
    const int received = lua_gettop(L) - 1;
    if (received != 0)
        return raiseArgumentCountError(L, 0, received);
    const T* self = nullptr;
    if (!luaToObject(L, 1, 0u, true, self, CLASS()) || self == nullptr)
        return raiseInvalidObjectError(L);
    // The native function's bytes are the closure's first upvalue.
    R (*function)(const T&) = nullptr;
    std::memcpy(static_cast<void*>(&function), lua_touserdata(L, lua_upvalueindex(1)), sizeof(function));
    pushResult(L, function(*self));
    return 1;
}

template <typename T, ScriptClass& (*CLASS)(), typename R>
void bindGetter(lua_State* L, const char* name, R (*function)(const T&))
{
    registerClassFunction(L, name, reinterpret_cast<const void*>(&function), sizeof(function),
                          &callGetter<T, CLASS, R>, CLASS());
}

template <typename T>
void bindValueGetter(lua_State* L, const char* name, auto function)
{
    bindGetter<T, &getScriptClass<T>>(L, name, function);
}

/// Whether the class table in L holds name (a method) or, for "__call", whether the class
/// has a constructor. False before the class is registered in L.
bool hasClassEntry(lua_State* L, const ScriptClass& scriptClass, const char* name)
{
    if (!scriptClass.isRegisteredIn(L))
        return false;
    scriptClass.pushClassTable(L);
    int pushed = 1;
    if (std::strcmp(name, "__call") == 0)
    {
        if (!lua_getmetatable(L, -1))
            lua_pushnil(L);
        ++pushed;
    }
    bool found = false;
    if (lua_istable(L, -1))
    {
        lua_getfield(L, -1, name);
        found = !lua_isnil(L, -1);
        ++pushed;
    }
    lua_pop(L, pushed);
    return found;
}

/// Makes the class table; false when L has the class with its constructors already.
bool beginRegistration(lua_State* L, ScriptClass& scriptClass)
{
    if (hasClassEntry(L, scriptClass, "__call"))
        return false;
    scriptClass.registerToLua(L);
    return true;
}

bool equalClassIds(const void* first, const void* second)
{
    return *static_cast<const std::uint32_t*>(first) == *static_cast<const std::uint32_t*>(second);
}

} // namespace

template <>
ScriptClass& getScriptClass<Color3f>()
{
    return makeScriptClass<Color3f>("COL", &writeColorHook);
}
template <>
ScriptClass& getScriptClass<UH>()
{
    return makeScriptClass<UH>("UH", &writeUHHook);
}
template <>
ScriptClass& getScriptClass<GUID>()
{
    return makeScriptClass<GUID>("GUID", &writeGUIDHook);
}
template <>
ScriptClass& getScriptClass<StateContextHandle>()
{
    return makeScriptClass<StateContextHandle>("StateContextHandle", &writeStateContextHandleHook);
}
template <>
ScriptClass& getScriptClass<GlobalContextHandle>()
{
    return makeScriptClass<GlobalContextHandle>("GlobalContextHandle", &writeGlobalContextHandleHook);
}

void registerUHToLua(lua_State* L)
{
    ScriptClass& scriptClass = getScriptClass<UH>();
    if (!beginRegistration(L, scriptClass))
        return;
    addConstructor(L, scriptClass, &checkOneText, &constructUH);
}

void registerGUIDToLua(lua_State* L)
{
    ScriptClass& scriptClass = getScriptClass<GUID>();
    if (!beginRegistration(L, scriptClass))
        return;
    addConstructor(L, scriptClass, &checkGUID, &constructGUIDCopy);
    addConstructor(L, scriptClass, &checkFourTexts, &constructGUIDFromTexts);
}

void registerCOLToLua(lua_State* L)
{
    ScriptClass& scriptClass = getScriptClass<Color3f>();
    if (!beginRegistration(L, scriptClass))
        return;
    addConstructor(L, scriptClass, &checkThreeNumbers, &constructColor);
    bindValueGetter<Color3f>(L, "getRed", &getRed);
    bindValueGetter<Color3f>(L, "getGreen", &getGreen);
    bindValueGetter<Color3f>(L, "getBlue", &getBlue);
}

void registerClassIdToLua(lua_State* L)
{
    using qz::engine::base::objectbase::getClassIdScriptClass;
    ScriptClass& scriptClass = getClassIdScriptClass();
    scriptClass.setEqualFunction(&equalClassIds);
    if (hasClassEntry(L, scriptClass, "getString"))
        return;
    scriptClass.registerToLua(L);
    bindGetter<std::uint32_t, &getClassIdScriptClass>(L, "getString", &getClassIdString);
}

void registerObjectClassToLua(lua_State* L)
{
    ScriptClass& scriptClass = qz::engine::base::objectbase::ObjectClass::getScriptClass();
    scriptClass.allowPointerComparison();
    scriptClass.registerToLua(L);
}

void registerStateContextHandleToLua(lua_State* L)
{
    ScriptClass& scriptClass = getScriptClass<StateContextHandle>();
    if (!beginRegistration(L, scriptClass))
        return;
    addConstructor(L, scriptClass, &checkTwoUHs, &constructStateContextHandle);
    bindValueGetter<StateContextHandle>(L, "getContextSceneUH", &getContextSceneUH);
    bindValueGetter<StateContextHandle>(L, "getUH", &getObjectUH);
}

void registerGlobalContextHandleToLua(lua_State* L)
{
    ScriptClass& scriptClass = getScriptClass<GlobalContextHandle>();
    if (!beginRegistration(L, scriptClass))
        return;
    addConstructor(L, scriptClass, &checkUHAndStateContextHandle, &constructGlobalContextHandle);
    bindValueGetter<GlobalContextHandle>(L, "getContextStateUH", &getContextStateUH);
    bindValueGetter<GlobalContextHandle>(L, "getStateHandle", &getStateHandle);
}

void registerHandleConstants(lua_State* L)
{
    pushConstReference(L, &qz::engine::base::handle::UH_NONE);
    lua_setglobal(L, "UH_NONE");
    pushConstReference(L, &qz::engine::base::GUID_NONE);
    lua_setglobal(L, "GUID_NONE");
}

void pushUHCopy(lua_State* L, const UH& value)
{
    pushCopy(L, value);
}

bool readUH(lua_State* L, int index, UH& out)
{
    const UH* value = readAny<UH>(L, index);
    if (value == nullptr)
        return false;
    out = *value;
    return true;
}

bool readStateContextHandle(lua_State* L, int index, StateContextHandle& out)
{
    const StateContextHandle* value = readAny<StateContextHandle>(L, index);
    if (value == nullptr)
        return false;
    out = *value;
    return true;
}

} // namespace qz::script
