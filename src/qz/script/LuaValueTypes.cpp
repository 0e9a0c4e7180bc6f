#include "qz/script/LuaValueTypes.h"

#include "qz/engine/base/GUID.h"
#include "qz/engine/base/handle/GlobalContextHandle.h"
#include "qz/engine/base/handle/StateContextHandle.h"
#include "qz/engine/base/handle/UH.h"
#include "qz/engine/base/objectbase/ClassId.h"
#include "qz/engine/base/objectbase/ObjectClass.h"
#include "qz/math/Color3.h"
#include "qz/script/LuaValueTypeSupport.h"
#include "qz/string/StringConversions.h"

#include <lua.hpp>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ostream>

namespace qz::script {

namespace {

using Color3f = qz::math::Color3<float>;
using qz::engine::base::GUID;
using qz::engine::base::handle::GlobalContextHandle;
using qz::engine::base::handle::StateContextHandle;
using qz::engine::base::handle::UH;

/// A copy Lua owns that scripts can read and pass on but not change.
template <typename T>
void pushConstCopy(lua_State* L, const T& value)
{
    pushValueCopy(L, value, BOUND_OBJECT_ADOPTED | BOUND_OBJECT_CONST);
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
    // A colour is printed by the rules of the vector texts, with VC3's length limit.
    const Color3f& color = *static_cast<const Color3f*>(object);
    const float components[3] = {color.r, color.g, color.b};
    writeComponentsText(out, "COL", components, 3, 150);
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
    return lua_gettop(L) == 2 && readValueObject<GUID>(L, 2) != nullptr;
}

bool checkTwoUHs(lua_State* L)
{
    return lua_gettop(L) == 3 && readValueObject<UH>(L, 2) != nullptr && readValueObject<UH>(L, 3) != nullptr;
}

bool checkUHAndStateContextHandle(lua_State* L)
{
    return lua_gettop(L) == 3 && readValueObject<UH>(L, 2) != nullptr &&
           readValueObject<StateContextHandle>(L, 3) != nullptr;
}

bool checkThreeNumbers(lua_State* L)
{
    return lua_gettop(L) == 4 && lua_isnumber(L, 2) && lua_isnumber(L, 3) && lua_isnumber(L, 4);
}

int constructUH(lua_State* L, std::uint32_t)
{
    char buffer[32];
    pushValueCopy(L, UH(qz::string::stringToHex32(argumentText(L, 2, buffer)).value));
    return 1;
}

int constructGUIDCopy(lua_State* L, std::uint32_t)
{
    pushValueCopy(L, *readValueObject<GUID>(L, 2));
    return 1;
}

int constructGUIDFromTexts(lua_State* L, std::uint32_t)
{
    char buffers[4][32];
    pushValueCopy(L, GUID(argumentText(L, 2, buffers[0]), argumentText(L, 3, buffers[1]),
                          argumentText(L, 4, buffers[2]), argumentText(L, 5, buffers[3])));
    return 1;
}

int constructColor(lua_State* L, std::uint32_t)
{
    float components[3] = {};
    for (int i = 0; i < 3; ++i)
        luaToFloat(L, i + 2, components[i]);
    pushValueCopy(L, Color3f(components[0], components[1], components[2]));
    return 1;
}

int constructStateContextHandle(lua_State* L, std::uint32_t)
{
    pushValueCopy(L, StateContextHandle{*readValueObject<UH>(L, 2), *readValueObject<UH>(L, 3)});
    return 1;
}

int constructGlobalContextHandle(lua_State* L, std::uint32_t)
{
    const StateContextHandle& stateHandle = *readValueObject<StateContextHandle>(L, 3);
    pushValueCopy(L, GlobalContextHandle{*readValueObject<UH>(L, 2), stateHandle.context, stateHandle.object});
    return 1;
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

/// The results of the getters of this file.
struct PushGetterResult
{
    static void push(lua_State* L, float value) { pushValue(L, value); }
    static void push(lua_State* L, const ClassIdText& text) { lua_pushstring(L, text.chars); }
    // Handle results are const copies: they outlive the object they came from, and scripts
    // cannot change them.
    static void push(lua_State* L, const UH& value) { pushConstCopy(L, value); }
    static void push(lua_State* L, const StateContextHandle& value) { pushConstCopy(L, value); }
};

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
    return makeValueScriptClass<Color3f>("COL", &writeColorHook);
}
template <>
ScriptClass& getScriptClass<UH>()
{
    return makeValueScriptClass<UH>("UH", &writeUHHook);
}
template <>
ScriptClass& getScriptClass<GUID>()
{
    return makeValueScriptClass<GUID>("GUID", &writeGUIDHook);
}
template <>
ScriptClass& getScriptClass<StateContextHandle>()
{
    return makeValueScriptClass<StateContextHandle>("StateContextHandle", &writeStateContextHandleHook);
}
template <>
ScriptClass& getScriptClass<GlobalContextHandle>()
{
    return makeValueScriptClass<GlobalContextHandle>("GlobalContextHandle", &writeGlobalContextHandleHook);
}

void registerUHToLua(lua_State* L)
{
    ScriptClass& scriptClass = getScriptClass<UH>();
    if (!beginRegistration(L, scriptClass))
        return;
    addValueConstructor(L, scriptClass, &checkOneText, &constructUH);
}

void registerGUIDToLua(lua_State* L)
{
    ScriptClass& scriptClass = getScriptClass<GUID>();
    if (!beginRegistration(L, scriptClass))
        return;
    addValueConstructor(L, scriptClass, &checkGUID, &constructGUIDCopy);
    addValueConstructor(L, scriptClass, &checkFourTexts, &constructGUIDFromTexts);
}

void registerCOLToLua(lua_State* L)
{
    ScriptClass& scriptClass = getScriptClass<Color3f>();
    if (!beginRegistration(L, scriptClass))
        return;
    addValueConstructor(L, scriptClass, &checkThreeNumbers, &constructColor);
    bindValueMethod<PushGetterResult>(L, "getRed", &getRed);
    bindValueMethod<PushGetterResult>(L, "getGreen", &getGreen);
    bindValueMethod<PushGetterResult>(L, "getBlue", &getBlue);
}

void registerClassIdToLua(lua_State* L)
{
    using qz::engine::base::objectbase::getClassIdScriptClass;
    ScriptClass& scriptClass = getClassIdScriptClass();
    scriptClass.setEqualFunction(&equalClassIds);
    if (hasClassEntry(L, scriptClass, "getString"))
        return;
    scriptClass.registerToLua(L);
    bindValueMethodOf<PushGetterResult, &getClassIdScriptClass>(L, "getString", &getClassIdString);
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
    addValueConstructor(L, scriptClass, &checkTwoUHs, &constructStateContextHandle);
    bindValueMethod<PushGetterResult>(L, "getContextSceneUH", &getContextSceneUH);
    bindValueMethod<PushGetterResult>(L, "getUH", &getObjectUH);
}

void registerGlobalContextHandleToLua(lua_State* L)
{
    ScriptClass& scriptClass = getScriptClass<GlobalContextHandle>();
    if (!beginRegistration(L, scriptClass))
        return;
    addValueConstructor(L, scriptClass, &checkUHAndStateContextHandle, &constructGlobalContextHandle);
    bindValueMethod<PushGetterResult>(L, "getContextStateUH", &getContextStateUH);
    bindValueMethod<PushGetterResult>(L, "getStateHandle", &getStateHandle);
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
    pushValueCopy(L, value);
}

bool readUH(lua_State* L, int index, UH& out)
{
    const UH* value = readValueObject<UH>(L, index);
    if (value == nullptr)
        return false;
    out = *value;
    return true;
}

bool readStateContextHandle(lua_State* L, int index, StateContextHandle& out)
{
    const StateContextHandle* value = readValueObject<StateContextHandle>(L, index);
    if (value == nullptr)
        return false;
    out = *value;
    return true;
}

} // namespace qz::script
