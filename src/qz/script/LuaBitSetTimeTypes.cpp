#include "qz/script/LuaBitSetTimeTypes.h"

#include "qz/container/BitSet.h"
#include "qz/container/BitSetType.h"
#include "qz/script/LuaValueTypeSupport.h"
#include "qz/time/Time.h"

#include <lua.hpp>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ostream>

namespace qz::script {

namespace {

using qz::container::BitSet;
using qz::container::BitSetType;
using qz::time::Time;

// ---- Texts ---------------------------------------------------------------------------

void writeBitSetHook(std::ostream& out, const void* object)
{
    // The form the constructor reads back: BitSet("Type{ a = 1, b = 0 }").
    const BitSet& set = *static_cast<const BitSet*>(object);
    const BitSetType& type = set.getType();
    out << "BitSet(\"" << type.getName().getChars() << "{ ";
    for (std::uint32_t i = 0; i < type.getBitCount(); ++i)
    {
        if (i != 0)
            out << ", ";
        out << type.getBitName(i).getChars() << " = " << (set.isBitSet(i) ? '1' : '0');
    }
    out << " }\")";
}

void writeTimeHook(std::ostream& out, const void* object)
{
    const qz::string::TemporaryHeapString text = static_cast<const Time*>(object)->toString();
    out << text.getChars();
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

int constructBitSet(lua_State* L, std::uint32_t)
{
    char buffer[32];
    // A text without "{" or naming no registered type leaves an empty set of "Empty".
    BitSet set;
    BitSet::fromText(argumentText(L, 2, buffer), set);
    pushValueCopy(L, set);
    return 1;
}

int constructTime(lua_State* L, std::uint32_t)
{
    char buffer[32];
    pushValueCopy(L, Time::fromText(argumentText(L, 2, buffer)));
    return 1;
}

// ---- Methods -------------------------------------------------------------------------

/// A bit index read from Lua, truncated toward zero. NaN, infinities and values outside
/// the 32-bit unsigned range name no bit (the set ignores indices beyond its words).
struct BitIndex
{
    bool valid;
    std::uint32_t index;
};

BitIndex toBitIndex(float value)
{
    if (std::isnan(value))
        return BitIndex{false, 0};
    const std::int64_t truncated = truncateToInt64(value);
    if (truncated < 0 || truncated > static_cast<std::int64_t>(UINT32_MAX))
        return BitIndex{false, 0};
    return BitIndex{true, static_cast<std::uint32_t>(truncated)};
}

void setAllBits(BitSet& set)
{
    set.setAllBits();
}
void clearAllBits(BitSet& set)
{
    set.clearAllBits();
}
bool isBitSet(const BitSet& set, float index)
{
    const BitIndex bit = toBitIndex(index);
    return bit.valid && set.isBitSet(bit.index);
}
void setBit(BitSet& set, float index)
{
    const BitIndex bit = toBitIndex(index);
    if (bit.valid)
        set.setBit(bit.index);
}
void clearBit(BitSet& set, float index)
{
    const BitIndex bit = toBitIndex(index);
    if (bit.valid)
        set.clearBit(bit.index);
}

float getSeconds(const Time& time)
{
    return time.getWrappedSeconds();
}
std::int32_t getMilliseconds(const Time& time)
{
    return time.getWrappedMilliseconds();
}

/// The results of the methods of this file.
struct PushResult
{
    static void push(lua_State* L, bool value) { pushValue(L, value); }
    static void push(lua_State* L, float value) { pushValue(L, value); }
    static void push(lua_State* L, std::int32_t value) { pushValue(L, value); }
};

/// Makes the class table; false when L has the class with its methods already (pushing an
/// object registers the bare class, so the table alone proves nothing).
bool beginRegistration(lua_State* L, ScriptClass& scriptClass, const char* method)
{
    if (scriptClass.isRegisteredIn(L))
    {
        scriptClass.pushClassTable(L);
        lua_getfield(L, -1, method);
        const bool done = !lua_isnil(L, -1);
        lua_pop(L, 2);
        if (done)
            return false;
    }
    scriptClass.registerToLua(L);
    return true;
}

} // namespace

template <>
ScriptClass& getScriptClass<BitSet>()
{
    // Two sets have no script equality: "==" raises the class's not-registered error.
    return makeValueScriptClass<BitSet>("BitSet", &writeBitSetHook, nullptr);
}
template <>
ScriptClass& getScriptClass<Time>()
{
    return makeValueScriptClass<Time>("Time", &writeTimeHook);
}

void registerBitSetToLua(lua_State* L)
{
    ScriptClass& scriptClass = getScriptClass<BitSet>();
    if (!beginRegistration(L, scriptClass, "setAllBits"))
        return;
    addValueConstructor(L, scriptClass, &checkOneText, &constructBitSet);
    bindValueMethod<PushResult>(L, "setAllBits", &setAllBits);
    bindValueMethod<PushResult>(L, "clearAllBits", &clearAllBits);
    bindValueMethod<PushResult>(L, "isBitSet", &isBitSet);
    bindValueMethod<PushResult>(L, "clearBit", &clearBit);
    bindValueMethod<PushResult>(L, "setBit", &setBit);
}

void registerTimeToLua(lua_State* L)
{
    ScriptClass& scriptClass = getScriptClass<Time>();
    if (!beginRegistration(L, scriptClass, "getSeconds"))
        return;
    addValueConstructor(L, scriptClass, &checkOneText, &constructTime);
    bindValueMethod<PushResult>(L, "getSeconds", &getSeconds);
    bindValueMethod<PushResult>(L, "getMilliseconds", &getMilliseconds);
}

} // namespace qz::script
