#include "qz/script/LuaValueTypes.h"

#include "qz/engine/base/GUID.h"
#include "qz/engine/base/ValueTextFormats.h"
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

// The text hooks print the engine's value texts.

void writeUHHook(std::ostream& out, const void* object)
{
    qz::engine::base::writeUH(out, *static_cast<const UH*>(object));
}

void writeGUIDHook(std::ostream& out, const void* object)
{
    qz::engine::base::writeGUID(out, *static_cast<const GUID*>(object));
}

void writeColorHook(std::ostream& out, const void* object)
{
    qz::engine::base::writeCOL(out, *static_cast<const Color3f*>(object));
}

void writeStateContextHandleHook(std::ostream& out, const void* object)
{
    qz::engine::base::writeStateContextHandle(out, *static_cast<const StateContextHandle*>(object));
}

void writeGlobalContextHandleHook(std::ostream& out, const void* object)
{
    qz::engine::base::writeGlobalContextHandle(out, *static_cast<const GlobalContextHandle*>(object));
}

// ---- Constructors --------------------------------------------------------------------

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
    pushValueCopy(L, UH(qz::string::stringToHex32(readArgumentText(L, 2, buffer)).value));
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
    pushValueCopy(L, GUID(readArgumentText(L, 2, buffers[0]), readArgumentText(L, 3, buffers[1]),
                          readArgumentText(L, 4, buffers[2]), readArgumentText(L, 5, buffers[3])));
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
    if (!beginValueRegistration(L, scriptClass, "__call"))
        return;
    addValueConstructor(L, scriptClass, &checkOneTextArgument, &constructUH);
}

void registerGUIDToLua(lua_State* L)
{
    ScriptClass& scriptClass = getScriptClass<GUID>();
    if (!beginValueRegistration(L, scriptClass, "__call"))
        return;
    addValueConstructor(L, scriptClass, &checkGUID, &constructGUIDCopy);
    addValueConstructor(L, scriptClass, &checkFourTexts, &constructGUIDFromTexts);
}

void registerCOLToLua(lua_State* L)
{
    ScriptClass& scriptClass = getScriptClass<Color3f>();
    if (!beginValueRegistration(L, scriptClass, "__call"))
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
    if (!beginValueRegistration(L, scriptClass, "getString"))
        return;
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
    if (!beginValueRegistration(L, scriptClass, "__call"))
        return;
    addValueConstructor(L, scriptClass, &checkTwoUHs, &constructStateContextHandle);
    bindValueMethod<PushGetterResult>(L, "getContextSceneUH", &getContextSceneUH);
    bindValueMethod<PushGetterResult>(L, "getUH", &getObjectUH);
}

void registerGlobalContextHandleToLua(lua_State* L)
{
    ScriptClass& scriptClass = getScriptClass<GlobalContextHandle>();
    if (!beginValueRegistration(L, scriptClass, "__call"))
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
    return readValueCopy(L, index, out);
}

bool readStateContextHandle(lua_State* L, int index, StateContextHandle& out)
{
    return readValueCopy(L, index, out);
}

} // namespace qz::script
